# The game for the browser, on the SDL family that scripts/web-deps builds for WebAssembly.
set(TENFOLD_WEB_DEPS "" CACHE PATH "Where scripts/web-deps installed SDL2 and its companions")
if(NOT EXISTS "${TENFOLD_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "TENFOLD_WEB_DEPS (${TENFOLD_WEB_DEPS}) holds no libSDL2.a: run scripts/web")
endif()
set(TENFOLD_BENCH OFF CACHE BOOL "" FORCE)

# Threads everywhere: the solver, the recovery journal's writer and the content maker run on
# their own; the page gets the cross-origin isolation they need from its service worker.
set(TENFOLD_WEB_FLAGS -pthread -fexceptions)
# The older libc++ has only the experimental coroutines, which clang 14 warns of.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_compile_options(${TENFOLD_WEB_FLAGS})
add_link_options(${TENFOLD_WEB_FLAGS})

add_library(Threads::Threads INTERFACE IMPORTED)

# nlohmann/json and tweeny are header-only: their folders alone, not the host's /usr/include.
set(web_include ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${web_include})
foreach(lib nlohmann tweeny)
  file(CREATE_LINK /usr/include/${lib} ${web_include}/${lib} SYMBOLIC)
endforeach()
include_directories(SYSTEM ${web_include})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${web_include}
  INTERFACE_INCLUDE_DIRECTORIES ${web_include})

# By path: -lSDL2_mixer would make emcc reach for a port of its own.
add_library(PkgConfig::SDL INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${TENFOLD_WEB_DEPS}/include/SDL2;${TENFOLD_WEB_DEPS}/include"
  INTERFACE_LINK_LIBRARIES "${TENFOLD_WEB_DEPS}/lib/libSDL2_mixer.a;${TENFOLD_WEB_DEPS}/lib/libSDL2_image.a;${TENFOLD_WEB_DEPS}/lib/libSDL2_ttf.a;${TENFOLD_WEB_DEPS}/lib/libfreetype.a;${TENFOLD_WEB_DEPS}/lib/libSDL2.a")

# The fonts the text rasteriser opens, at the paths it opens them (subset by scripts/web when
# it can, into TENFOLD_WEB_FONTS).
set(TENFOLD_WEB_FONTS "/usr/share/fonts/truetype" CACHE PATH "The fonts to ship")

# SDL's audio calls these from its JavaScript; read from a file, since CMake would mangle the
# dollar signs on the command line.
file(WRITE ${CMAKE_BINARY_DIR}/web-library-funcs.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

function(tenfold_web_page target)
  set(font_files)
  foreach(f lato/Lato-Regular.ttf lato/Lato-Bold.ttf lato/Lato-Black.ttf dejavu/DejaVuSans.ttf
      dejavu/DejaVuSans-Bold.ttf dejavu/DejaVuSansCondensed-Bold.ttf dejavu/DejaVuSerif.ttf
      dejavu/DejaVuSerif-Bold.ttf dejavu/DejaVuSansMono.ttf)
    list(APPEND font_files "SHELL:--preload-file ${TENFOLD_WEB_FONTS}/${f}@/usr/share/fonts/truetype/${f}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${TENFOLD_WEB_FONTS}/${f})
  endforeach()
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sMAXIMUM_MEMORY=2GB
    -sPTHREAD_POOL_SIZE=8 -sDEFAULT_PTHREAD_STACK_SIZE=2MB
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-funcs.json
    "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','UTF8ToString']"
    -sEXIT_RUNTIME=0
    ${font_files})
  foreach(f index.html sw.js tenfold-page.js)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/${f}
              ${CMAKE_BINARY_DIR}/${f})
  endforeach()
endfunction()
