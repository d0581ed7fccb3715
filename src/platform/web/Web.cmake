# The page: the same sources built by Emscripten for a browser (WebGL 2, touch, IndexedDB), against the
# libraries scripts/web.sh builds from Debian's sources into ORVANE_WEB_PREFIX. Only the engine layer differs:
# the files below stand in for the desktop's thread pool, background writer and GL loader.
set(ORVANE_WEB_PREFIX "" CACHE PATH "The libraries built for the web (by scripts/web.sh)")
if(NOT EXISTS "${ORVANE_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "ORVANE_WEB_PREFIX must name the libraries scripts/web.sh builds")
endif()
set(web ${CMAKE_SOURCE_DIR}/src/platform/web)
set(prefix ${ORVANE_WEB_PREFIX})

add_compile_options(-Wall -Wextra -fexceptions)
# The coroutine types come from std::experimental here (include/coroutine), and the main-thread writer leaves
# the threaded one's fields unused.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-unused-private-field)
add_compile_definitions(JSON_DIAGNOSTICS=1 FMT_HEADER_ONLY IMGUI_IMPL_OPENGL_ES3)
include_directories(SYSTEM ${web}/include ${prefix}/include ${prefix}/include/SDL2 ${prefix}/include/imgui
                    ${prefix}/include/bullet)

file(GLOB imgui_sources ${prefix}/src/imgui/*.cpp ${prefix}/include/imgui/backends/*.cpp)
add_library(orvane_imgui STATIC ${imgui_sources})
target_compile_options(orvane_imgui PRIVATE -w)

file(GLOB_RECURSE ORVANE_PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
list(FILTER ORVANE_PLATFORM_SOURCES EXCLUDE REGEX ".*/platform/(jobs/Jobs|storage/BackgroundWriter|storage/FileOffer|render/GlProfile|engine/MainLoop)\\.cpp$")
add_library(orvane_platform STATIC ${ORVANE_PLATFORM_SOURCES})
target_include_directories(orvane_platform PUBLIC src)
target_compile_definitions(orvane_platform PUBLIC ORVANE_VERSION="${PROJECT_VERSION}")
target_link_libraries(orvane_platform PRIVATE orvane_imgui ${prefix}/lib/libSDL2.a ${prefix}/lib/libBulletCollision.a
                                              ${prefix}/lib/libLinearMath.a)

set(ORVANE_GAME_DIRS core world player economy bonuses shop battle persistence ui audio analytics)
set(ORVANE_GAME_SOURCES)
foreach(dir ${ORVANE_GAME_DIRS})
  file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS src/${dir}/*.cpp)
  list(APPEND ORVANE_GAME_SOURCES ${dir_sources})
endforeach()
add_library(orvane_game STATIC ${ORVANE_GAME_SOURCES})
target_link_libraries(orvane_game PUBLIC orvane_platform)

file(GLOB ORVANE_APP_SOURCES CONFIGURE_DEPENDS src/app/*.cpp src/app/autopilot/*.cpp)
list(FILTER ORVANE_APP_SOURCES EXCLUDE REGEX ".*/main\\.cpp$")
add_library(orvane_app STATIC ${ORVANE_APP_SOURCES})
target_link_libraries(orvane_app PUBLIC orvane_game)
# The data is packed into the page's file system at /data.
target_compile_definitions(orvane_app PUBLIC ORVANE_SOURCE_DATA_DIR="/data" ORVANE_INSTALLED_DATA_DIR="../data")

add_executable(orvane src/app/main.cpp)
target_link_libraries(orvane PRIVATE orvane_app)
# The HUD's font is the desktop's DejaVu, packed at the path the overlay looks in.
set(fonts /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${fonts}/${font})
    message(FATAL_ERROR "${fonts}/${font} is missing (Debian's fonts-dejavu-core)")
  endif()
  list(APPEND packed "SHELL:--preload-file ${fonts}/${font}@${fonts}/${font}")
endforeach()
target_link_options(orvane PRIVATE -fexceptions -sUSE_WEBGL2=1 -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
                    -lopenal -lidbfs.js "SHELL:--js-library ${web}/Page.js" "SHELL:--pre-js ${web}/Storage.js" -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0
                    -sFORCE_FILESYSTEM=1 -sTOTAL_STACK=8MB -sINITIAL_MEMORY=64MB
                    -sEXPORTED_FUNCTIONS=_main -sEXPORTED_RUNTIME_METHODS=ccall ${ORVANE_WEB_LINK_DEBUG}
                    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data" ${packed})
set_target_properties(orvane PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)
set_property(TARGET orvane APPEND PROPERTY LINK_DEPENDS ${web}/Page.js ${web}/Storage.js)
configure_file(${web}/index.html ${CMAKE_BINARY_DIR}/site/index.html COPYONLY)

# The installable app around the page: its manifest, the home-screen icons drawn from the desktop's icon, and
# the service worker that keeps every file of the page for offline play, named after their digest.
find_program(ORVANE_PYTHON3 python3 REQUIRED)
set(site ${CMAKE_BINARY_DIR}/site)
configure_file(${web}/manifest.webmanifest ${site}/manifest.webmanifest COPYONLY)
set(icons ${site}/icon-192.png ${site}/icon-512.png ${site}/icon-maskable-512.png ${site}/apple-touch-icon.png)
add_custom_command(OUTPUT ${icons}
                   COMMAND ${ORVANE_PYTHON3} ${web}/app_files.py icons ${CMAKE_SOURCE_DIR}/packaging/orvane.svg ${site}
                   DEPENDS ${web}/app_files.py ${CMAKE_SOURCE_DIR}/packaging/orvane.svg
                   COMMENT "Drawing the app's icons")
add_custom_target(orvane_icons DEPENDS ${icons})
# Run after every build (it rewrites the worker only when a file changed): a new index.html alone changes it too.
add_custom_target(orvane_worker ALL COMMAND ${ORVANE_PYTHON3} ${web}/app_files.py worker ${web}/sw.js ${site}
                  DEPENDS ${web}/app_files.py ${web}/sw.js VERBATIM)
add_dependencies(orvane_worker orvane orvane_icons)
