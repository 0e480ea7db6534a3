# Every outside library comes from the system's packages; nothing is vendored.
find_package(nlohmann_json 3.10 REQUIRED)
find_package(box2d 2.4 REQUIRED)

if(NOT EMSCRIPTEN)
    find_package(SDL2 REQUIRED)
    find_package(GTest REQUIRED)
    find_package(benchmark QUIET)
endif()

find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)
add_library(tilerun_stb INTERFACE)
target_include_directories(tilerun_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
