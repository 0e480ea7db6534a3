# Compiler warnings and sanitizers shared by every target of the project.
add_library(tilerun_options INTERFACE)
target_compile_features(tilerun_options INTERFACE cxx_std_20)
target_compile_options(tilerun_options INTERFACE -Wall -Wextra -Wno-missing-field-initializers)

if(TILERUN_SANITIZE AND NOT EMSCRIPTEN)
    target_compile_options(tilerun_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                     -fno-sanitize-recover=undefined)
    target_link_options(tilerun_options INTERFACE -fsanitize=address,undefined)
endif()
