# The browser build links the static libraries that scripts/web builds into INKFUSE_WEB_PREFIX,
# and gives them the target names the native build uses.
set(INKFUSE_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the browser libraries")
if(NOT INKFUSE_WEB_PREFIX)
  message(FATAL_ERROR "the browser build is made by scripts/web (INKFUSE_WEB_PREFIX is not set)")
endif()
list(APPEND CMAKE_PREFIX_PATH "${INKFUSE_WEB_PREFIX}")
list(APPEND CMAKE_FIND_ROOT_PATH "${INKFUSE_WEB_PREFIX}")

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
# SDL2_image reads and writes PNG with its bundled stb/miniz code, yet its config asks for libpng
# all the same; an empty PNG::PNG satisfies it.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
find_package(SDL2_image REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)

function(inkfuse_web_alias name static)
  if(NOT TARGET ${name})
    add_library(${name} INTERFACE IMPORTED)
    target_link_libraries(${name} INTERFACE ${static})
  endif()
endfunction()
inkfuse_web_alias(SDL2::SDL2 SDL2::SDL2-static)
inkfuse_web_alias(SDL2_ttf::SDL2_ttf SDL2_ttf::SDL2_ttf-static)
inkfuse_web_alias(SDL2_mixer::SDL2_mixer SDL2_mixer::SDL2_mixer-static)
inkfuse_web_alias(SDL2_image::SDL2_image SDL2_image::SDL2_image-static)

# Header-only libraries, copied into the prefix so that the host's /usr/include stays out.
foreach(lib nlohmann_json::nlohmann_json glm::glm)
  add_library(${lib} INTERFACE IMPORTED)
  set_target_properties(${lib} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${INKFUSE_WEB_PREFIX}/include")
endforeach()

# Exceptions are caught (bad replays, bad JSON); the browser build must keep them working.
add_compile_options(-fexceptions)
# Its compiler takes the coroutine types from <experimental/coroutine> and says so on every co_await.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
set(INKFUSE_ASSETS_AT "/assets")
set(INKFUSE_BENCH OFF CACHE BOOL "" FORCE)

# Makes `target` the page: inkfuse.html with its .js, .wasm and the assets packed into .data.
function(inkfuse_web_page target)
  set(shell "${CMAKE_SOURCE_DIR}/src/app/web/shell.html")
  file(GLOB_RECURSE packed CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/Stage/*"
       "${CMAKE_SOURCE_DIR}/assets/config/*" "${CMAKE_SOURCE_DIR}/assets/fonts/*")
  set_target_properties(${target} PROPERTIES SUFFIX ".html" LINK_DEPENDS "${shell};${packed}")
  target_link_options(${target} PRIVATE
    "--shell-file=${shell}"
    "--preload-file=${CMAKE_SOURCE_DIR}/assets/Stage@/assets/Stage"
    "--preload-file=${CMAKE_SOURCE_DIR}/assets/config@/assets/config"
    "--preload-file=${CMAKE_SOURCE_DIR}/assets/fonts@/assets/fonts"
    "-sMINIFY_HTML=0"
    "-sALLOW_MEMORY_GROWTH=1"
    "-sENVIRONMENT=web"
    "-sEXPORTED_FUNCTIONS=_main,_inkfuse_web_report,_inkfuse_web_replay,_inkfuse_web_replay_state,_inkfuse_web_button"
    "-sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString"
    "@${CMAKE_BINARY_DIR}/web-link.rsp")
  # SDL's browser audio and timers call these library helpers. A response file carries their
  # names, as the build tool's escaping mangles a '$' on the command line.
  file(WRITE "${CMAKE_BINARY_DIR}/web-link.rsp" "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")
endfunction()
