# The browser build (emcmake): the same platform, game and app sources as the native one, the
# web backend in place of SDL, WebGL2 for GL ES 3, OpenAL on Web Audio, IndexedDB for saves.
# The output is build-web/game.{js,wasm,data}; scripts/web puts the site together around it.

# Header-only libraries come from the host's Debian packages; the toolchain's own sysroot
# must not see the rest of /usr/include, so only these are linked into a private folder.
set(PEBBLEMOOR_HOST_INCLUDE /usr/include CACHE PATH "where Debian's header-only libraries live")
set(WEB_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${WEB_INCLUDE})
foreach(item nlohmann glm stb tiny_gltf.h)
  if(NOT EXISTS ${PEBBLEMOOR_HOST_INCLUDE}/${item})
    message(FATAL_ERROR "${PEBBLEMOOR_HOST_INCLUDE}/${item} is missing (scripts/bootstrap installs it)")
  endif()
  file(CREATE_LINK ${PEBBLEMOOR_HOST_INCLUDE}/${item} ${WEB_INCLUDE}/${item} SYMBOLIC)
endforeach()

set(PEBBLEMOOR_WEB_ASSETS ${CMAKE_SOURCE_DIR}/assets CACHE PATH
    "the asset folder packed into game.data")

pebble_sources(WEB_SRC platform/core platform/physics platform/render platform/ui
               platform/input platform/audio platform/services platform/backend/headless
               platform/backend/common platform/backend/web platform/backend/sdl
               config game level characters spells input ui tutorial sound app)
# The renderer and the OpenAL device live beside the SDL window but need no SDL.
list(FILTER WEB_SRC EXCLUDE REGEX ".*/backend/sdl/Sdl[^/]*\\.cpp$")

add_executable(pebblemoor ${WEB_SRC})
set_target_properties(pebblemoor PROPERTIES OUTPUT_NAME game SUFFIX .js)
target_include_directories(pebblemoor PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_include_directories(pebblemoor SYSTEM PRIVATE ${CMAKE_SOURCE_DIR}/web/compat ${WEB_INCLUDE}
                           ${WEB_INCLUDE}/stb)
target_compile_definitions(pebblemoor PRIVATE GLM_FORCE_RADIANS PEBBLEMOOR_SOURCE_ASSETS="/assets")
target_compile_options(pebblemoor PRIVATE ${PEBBLEMOOR_WARNINGS} -fwasm-exceptions
                       -Wno-deprecated-experimental-coroutine)

# The page glue, in this order: storage and tabs first, the glue that joins them last.
set(WEB_GLUE_DIR ${CMAKE_SOURCE_DIR}/src/platform/backend/web)
set(WEB_GLUE ${WEB_GLUE_DIR}/WebStorage.js ${WEB_GLUE_DIR}/WebTabs.js ${WEB_GLUE_DIR}/WebGlue.js)
set(WEB_PRE_JS)
foreach(js ${WEB_GLUE})
  list(APPEND WEB_PRE_JS "SHELL:--pre-js ${js}")
endforeach()
target_link_options(pebblemoor PRIVATE
  -fwasm-exceptions
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_pebblemoor_dump_state,_pebblemoor_element_center
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  -lopenal
  ${WEB_PRE_JS}
  "SHELL:--preload-file ${PEBBLEMOOR_WEB_ASSETS}@/assets")
set_property(TARGET pebblemoor APPEND PROPERTY LINK_DEPENDS ${WEB_GLUE})
# The pack's files are not build inputs CMake can see; scripts/web rewrites this stamp
# whenever they change, so the pack is made again.
set(WEB_PACK_STAMP ${CMAKE_BINARY_DIR}/pack.stamp)
if(NOT EXISTS ${WEB_PACK_STAMP})
  file(TOUCH ${WEB_PACK_STAMP})
endif()
set_property(TARGET pebblemoor APPEND PROPERTY LINK_DEPENDS ${WEB_PACK_STAMP})
