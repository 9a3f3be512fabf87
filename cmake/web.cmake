# The app for the browser, built with emscripten: the engine layer with the web backend
# (WebGL 2, html5 input, fetch), the GL renderer decoding with stb, the course, and the app.
# The content folder and the fonts are packed into moravel.data; the page (web/index.html)
# mounts the browser's IndexedDB at /data for the preferences and stored credentials.

# Debian's header-only libraries (nlohmann, glm, stb, the GL declarations), seen through one
# folder of links so that no other host header reaches the compiler.
set(MORAVEL_WEB_INCLUDE "" CACHE PATH "Folder linking the header-only libraries for the web build")
add_library(moravel_web_headers INTERFACE)
# Tasks resume one another by symmetric transfer, which needs WebAssembly tail calls
# (Chrome 112, Firefox 121, Safari 18.2 and later).
target_compile_options(moravel_web_headers INTERFACE -mtail-call -Wno-deprecated-experimental-coroutine)
target_link_options(moravel_web_headers INTERFACE -mtail-call)
target_include_directories(moravel_web_headers SYSTEM INTERFACE ${MORAVEL_WEB_INCLUDE}
  ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/backend/web/compat)

add_library(moravel_textkit STATIC lib/textkit/utf8.cpp lib/textkit/fields.cpp lib/textkit/hex.cpp
  lib/textkit/md5_portable.cpp)
target_include_directories(moravel_textkit PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/lib)
target_link_libraries(moravel_textkit PUBLIC moravel_web_headers)
add_subdirectory(lib/bankkit)

moravel_sources(IO_SRC src/platform/io)
add_library(moravel_io STATIC ${IO_SRC})
target_include_directories(moravel_io PUBLIC src)
target_link_libraries(moravel_io PUBLIC moravel_textkit)

moravel_sources(PLATFORM_SRC src/platform)
list(FILTER PLATFORM_SRC EXCLUDE REGEX "/backend/curl/|/gl/decode_sdl/|/platform/io/")
# Of the desktop backend only the input mapper (no SDL in it) is shared.
list(FILTER PLATFORM_SRC EXCLUDE REGEX "/backend/sdl/(audio|mixer_library|screenshot|sdl_backend|sdl_events)\\.cpp$")
add_library(moravel_platform STATIC ${PLATFORM_SRC})
target_include_directories(moravel_platform PUBLIC src)
target_link_libraries(moravel_platform PUBLIC moravel_io)
target_compile_definitions(moravel_platform PUBLIC MORAVEL_HAVE_WEB=1)

moravel_sources(COURSE_SRC src/shell src/course src/explorer src/activities src/peerreview src/missions src/scenes)
add_library(moravel_course STATIC ${COURSE_SRC})
target_link_libraries(moravel_course PUBLIC moravel_platform moravel_bankkit)
target_compile_definitions(moravel_course PUBLIC MORAVEL_CONTENT_DIR="/content")

include(cmake/BuildVersion.cmake)
moravel_sources(APP_SRC src/app)
add_executable(moravel ${APP_SRC})
target_link_libraries(moravel PRIVATE moravel_course moravel_version)
set_target_properties(moravel PROPERTIES SUFFIX ".js")
target_link_options(moravel PRIVATE
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFETCH=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=1048576 -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,ccall,UTF8ToString,lengthBytesUTF8,stringToUTF8]
  -sEXPORTED_FUNCTIONS=[_main,_malloc,_free,_mv_web_type_text,_mv_web_key,_mv_web_call,_mv_web_ask,_mv_web_scene_name,_mv_web_frames,_htons,_ntohs] -lidbfs.js
  "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${MORAVEL_WEB_FONTS}@/content/fonts")
