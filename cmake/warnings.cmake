# Compiler warnings and sanitizers shared by every target of the project.
add_library(tilerun_options INTERFACE)
target_compile_features(tilerun_options INTERFACE cxx_std_20)
target_compile_options(tilerun_options INTERFACE -Wall -Wextra -Wno-missing-field-initializers)

# Warnings in the project's own code fail the build (the native preset turns this on). Outside
# libraries come in as system headers, so their warnings stay out of it.
option(TILERUN_WERROR "Treat warnings in the project's code as errors" OFF)
if(TILERUN_WERROR)
    target_compile_options(tilerun_options INTERFACE -Werror)
endif()

if(TILERUN_SANITIZE AND NOT EMSCRIPTEN)
    target_compile_options(tilerun_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                     -fno-sanitize-recover=undefined)
    target_link_options(tilerun_options INTERFACE -fsanitize=address,undefined)
endif()

# The fuzz targets link the real libraries, so everything is built with the fuzzer's coverage
# hooks and the sanitizers (fuzz/run.sh).
if(TILERUN_FUZZ)
    # Clang 14 cannot emit the function-type check for coroutines ("Cannot represent a
    # difference across sections"); it guards C-style calls through casted pointers only.
    target_compile_options(tilerun_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                                     -fno-sanitize=function
                                                     -fno-sanitize-recover=undefined
                                                     -fno-omit-frame-pointer)
    target_link_options(tilerun_options INTERFACE -fsanitize=address,undefined)
endif()
