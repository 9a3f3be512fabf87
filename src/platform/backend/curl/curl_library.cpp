/*
 * Opens libcurl at run time and fills a table of function pointers from it. CurlLibrary::Load is
 * the way in: its first call runs LoadInto, which tries the names in turn, looks up every function
 * and starts the library. The outcome, good or bad, is kept, so later calls return the same table
 * or the same error without trying again.
 */
#include "platform/backend/curl/curl_library.h"

#include <dlfcn.h>

#include <string>

namespace mv {

namespace {

// The names the library goes by, most specific first.
constexpr const char* kNames[] = {
#if defined(__APPLE__)
    "libcurl.4.dylib",
    "libcurl.dylib",
#else
    "libcurl.so.4",
    "libcurl.so",
#endif
};

// F is deduced from the table's member, so the looked-up address takes exactly the type declared
// there.
template <typename F>
bool Find(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

std::string LoadInto(CurlLibrary& c) {
    void* library = nullptr;
    for (const char* name : kNames)
        if ((library = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
    // dlerror describes the last failure, so the message is about the last name tried.
    if (!library) return std::string("libcurl not loaded: ") + dlerror();
    const bool found =
        Find(library, "curl_global_init", c.global_init) && Find(library, "curl_easy_init", c.easy_init) &&
        Find(library, "curl_easy_setopt", c.easy_setopt) && Find(library, "curl_easy_getinfo", c.easy_getinfo) &&
        Find(library, "curl_easy_cleanup", c.easy_cleanup) && Find(library, "curl_easy_strerror", c.easy_strerror) &&
        Find(library, "curl_multi_init", c.multi_init) && Find(library, "curl_multi_add_handle", c.multi_add_handle) &&
        Find(library, "curl_multi_remove_handle", c.multi_remove_handle) &&
        Find(library, "curl_multi_perform", c.multi_perform) &&
        Find(library, "curl_multi_info_read", c.multi_info_read) &&
        Find(library, "curl_multi_cleanup", c.multi_cleanup) && Find(library, "curl_share_init", c.share_init) &&
        Find(library, "curl_share_setopt", c.share_setopt) && Find(library, "curl_share_cleanup", c.share_cleanup) &&
        Find(library, "curl_slist_append", c.slist_append) && Find(library, "curl_slist_free_all", c.slist_free_all);
    if (!found) {
        // Pointers found so far go stale here, but Load returns null after a failure, so the table
        // is not handed out.
        dlclose(library);
        return "libcurl lacks a function this program needs";
    }
    // libcurl's global start has to come before its other functions are used.
    if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return "libcurl did not start";
    return {};  // kept loaded until the process ends
}

}  // namespace

const CurlLibrary* CurlLibrary::Load(std::string* error) {
    static CurlLibrary curl;
    // Initialised once, even with several threads calling; it must stay below curl, which LoadInto
    // fills.
    static const std::string failure = LoadInto(curl);
    if (error) *error = failure;
    return failure.empty() ? &curl : nullptr;
}

}  // namespace mv
