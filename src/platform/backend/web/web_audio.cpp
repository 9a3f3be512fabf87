/*
 * Plays content sounds through a Web Audio context that lives on the page's side. The constructor
 * installs Module.mvAudio and its gesture listeners; the first gesture makes the context and
 * starts decoding the sounds folder. Play finds the clip's file, turns its position into pan and
 * gain against the last listener view, and mv_audio_play starts it once its buffer is decoded.
 */
#include "platform/backend/web/web_audio.h"

#include "platform/backend/content_path.h"
#include "platform/backend/sound_position.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace mv {

namespace {

// clang-format off (JavaScript: "!==" would be split into two tokens)
// The page's audio state (Module.mvAudio): the context once started, and one decoding per
// file (a promise of its buffer, null when the browser cannot decode it).
EM_JS(void, mv_audio_install, (const char* soundsDir), {
    const dir = UTF8ToString(soundsDir);
    const audio = Module.mvAudio = {context : null, buffers : {}, decoded : []};
    audio.decode = function(path) {
        // The promise is stored at once, so a second request during decoding shares it. A failed
        // decoding is kept too, as null, and not tried again.
        if (!audio.buffers[path]) {
            const bytes = FS.readFile(path);
            // decodeAudioData detaches the buffer it is given, so it gets its own copy of exactly
            // the file's bytes.
            const data = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
            audio.buffers[path] = audio.context.decodeAudioData(data).then(
                function(buffer) {
                    audio.decoded.push(path);
                    return buffer;
                },
                function(error) {
                    console.warn("sound not decoded: " + path + " (" + error + ")");
                    return null;
                });
        }
        return audio.buffers[path];
    };
    const start = function() {
        if (!audio.context) {
            const Context = window.AudioContext || window.webkitAudioContext;
            if (!Context) return;
            audio.context = new Context();
            try {
                // Without a sounds folder readdir throws; nothing is decoded ahead and a clip is
                // decoded at its first play instead.
                FS.readdir(dir).forEach(function(name) {
                    const lower = name.toLowerCase();
                    if (lower.endsWith(".wav") || lower.endsWith(".ogg") || lower.endsWith(".mp3"))
                        audio.decode(dir + "/" + name);
                });
            } catch (e) {
            }
        }
        // A context the browser suspended (a phone call, a tab in the background) resumes too.
        if (audio.context.state != "running") audio.context.resume();
    };
    [ "pointerdown", "touchend", "keydown" ].forEach(function(type) { window.addEventListener(type, start, true); });
});

// Returns 1 once the clip is handed to its decoding promise, so a clip that turns out undecodable
// still counts as played.
EM_JS(int, mv_audio_play, (const char* path, float pan, float gain), {
    const audio = Module.mvAudio;
    if (!audio || !audio.context || audio.context.state != "running") return 0;
    audio.decode(UTF8ToString(path)).then(function(buffer) {
        if (!buffer) return;
        // A buffer source can be started only once, so each play makes its own; the decoded buffer
        // is shared and plays of one clip can overlap.
        const context = audio.context, source = context.createBufferSource(), volume = context.createGain();
        source.buffer = buffer;
        volume.gain.value = gain;
        source.connect(volume);
        let out = volume;
        if (context.createStereoPanner) {
            out = context.createStereoPanner();
            out.pan.value = pan;
            volume.connect(out);
        }
        out.connect(context.destination);
        source.start();
    });
    return 1;
});
// clang-format on

}  // namespace

WebAudio::WebAudio(std::string contentDir) : contentDir_(std::move(contentDir)) {
    mv_audio_install((contentDir_ + "/sounds").c_str());
}

bool WebAudio::Play(const std::string& clip, const glm::vec3& position, float volume) {
    // Tested before the lookup, so a silent clip is never reported as missing.
    if (volume <= 0.0f) return false;
    auto file = ResolveContentPath(contentDir_, clip, {".wav", ".ogg", ".mp3"});
    if (!file) {
        if (missing_.insert(clip).second)
            std::fprintf(stderr, "sound not loaded: %s (not found below the content folder)\n", clip.c_str());
        return false;
    }
    float angle = 0, gain = 1;
    PlaceSound(listener_, position, angle, gain);
    // 90 degrees gives pan 1 (right), 270 gives -1 (left); 0 and 180 both give the centre, so
    // behind sounds like ahead.
    const float pan = std::sin(glm::radians(angle));
    // Volume 0.8 at 4 units: 0.8 * 0.25 = 0.2.
    return mv_audio_play(file->c_str(), pan, std::clamp(volume * gain, 0.0f, 1.0f)) != 0;
}

}  // namespace mv
