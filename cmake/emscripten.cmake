# The browser build's view of the system libraries, read right after project() by the `web`
# preset (CMAKE_PROJECT_INCLUDE), before the dependencies are looked up.
#
# Emscripten must never see the host's /usr/include (its libc headers would shadow Emscripten's
# own), so the header-only libraries the game uses are copied from the system's packages into
# the build folder and described there by small package configs. Box2D comes from
# web/box2d.sh, which compiles Debian's source package with Emscripten into the same folder.
if(NOT EMSCRIPTEN)
    return()
endif()

set(TILERUN_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps" CACHE PATH
    "Folder with the browser builds of outside libraries (see web/box2d.sh)")
set(_web_include "${TILERUN_WEB_DEPS}/include")

# Copies a system header folder into the build's include folder (skips unchanged files).
function(tilerun_web_stage_headers folder)
    foreach(candidate /usr/include/${folder} /usr/local/include/${folder})
        if(IS_DIRECTORY ${candidate})
            file(COPY ${candidate} DESTINATION ${_web_include})
            return()
        endif()
    endforeach()
    message(FATAL_ERROR "web build: the system headers '${folder}' are missing (install the package)")
endfunction()

# Writes a package config that names a header-only library under the staged include folder,
# with the system package's own version file so that version requests behave the same.
function(tilerun_web_header_package package target system_config_dir)
    set(dir "${TILERUN_WEB_DEPS}/cmake/${package}")
    file(MAKE_DIRECTORY ${dir})
    file(WRITE "${dir}/${package}Config.cmake"
         "if(NOT TARGET ${target})\n"
         "    add_library(${target} INTERFACE IMPORTED)\n"
         "    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES \"${_web_include}\")\n"
         "endif()\n")
    file(GLOB version_file "${system_config_dir}/${package}ConfigVersion.cmake")
    if(NOT version_file)
        message(FATAL_ERROR "web build: ${system_config_dir}/${package}ConfigVersion.cmake is missing")
    endif()
    configure_file(${version_file} "${dir}/${package}ConfigVersion.cmake" COPYONLY)
    set(${package}_DIR ${dir} CACHE PATH "Browser build's ${package} config" FORCE)
endfunction()

tilerun_web_stage_headers(nlohmann)
tilerun_web_stage_headers(CLI)
tilerun_web_stage_headers(stb)
tilerun_web_header_package(nlohmann_json nlohmann_json::nlohmann_json /usr/share/cmake/nlohmann_json)
tilerun_web_header_package(CLI11 CLI11::CLI11 /usr/share/cmake/CLI11)
set(STB_INCLUDE_DIR "${_web_include}/stb" CACHE PATH "stb headers for the browser build" FORCE)

if(NOT EXISTS "${TILERUN_WEB_DEPS}/box2d/lib/cmake/box2d/box2dConfig.cmake")
    message(FATAL_ERROR "web build: Box2D for the browser is missing; run web/box2d.sh first "
                        "(web/build.sh does)")
endif()
set(box2d_DIR "${TILERUN_WEB_DEPS}/box2d/lib/cmake/box2d" CACHE PATH "Browser build of Box2D" FORCE)

# Corrupt save files and bad records are reported through C++ exceptions and recovered from, so
# the browser build must catch them rather than abort. WebAssembly's own exception handling
# (every phone browser with SIMD has it; web/loader.js tells older ones so): with Emscripten's
# JavaScript-based exceptions every call that may unwind leaves WebAssembly through an invoke_
# wrapper and back, and the program is a fifth larger (2.68 MB against 2.21 MB).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# WebAssembly SIMD lets the software renderer's fills and blends run several pixels at once
# (without it a frame costs about three times the native one; with it, close to native). Every
# current phone browser has it (Safari since 16.4); web/loader.js tells older ones so.
add_compile_options(-msimd128)
add_link_options(-msimd128)

# Bulk memory makes every memcpy and memset of the game's own code one memory.copy or
# memory.fill instruction. Without it they call the C library's loops, and copies of half a
# kilobyte and more leave WebAssembly for JavaScript's copyWithin: the kept frames and the
# interface's pixel runs then cost a sixth of the browser's frame. Every browser with SIMD has it.
add_compile_options(-mbulk-memory)
add_link_options(-mbulk-memory)

# Emscripten's link step runs its JavaScript tools under node, which finds their modules only
# through NODE_PATH; set here so that a plain `cmake --build build/web` links too.
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
