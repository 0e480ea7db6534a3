# The engine's boundary, kept by the build: a game source (or a header beside it) that includes
# anything under platform/<kind>/ fails the build of its library, naming the file and the line.
#
# tilerun_engine_boundary(<dir>...) checks every target defined in each folder and its
# subfolders; call it once the folders have been added.
function(tilerun_engine_boundary)
    # Only the folders this build added (the browser build leaves the tools out, for one).
    get_property(added DIRECTORY ${PROJECT_SOURCE_DIR} PROPERTY SUBDIRECTORIES)
    foreach(dir IN LISTS ARGN)
        set(path ${PROJECT_SOURCE_DIR}/${dir})
        if(path IN_LIST added)
            _tilerun_engine_boundary_folder(${path})
        endif()
    endforeach()
endfunction()

function(_tilerun_engine_boundary_folder path)
    get_property(targets DIRECTORY ${path} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subfolders DIRECTORY ${path} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subfolders)
        _tilerun_engine_boundary_folder(${sub})
    endforeach()
    set(checked "")
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            list(APPEND checked ${target})
        endif()
    endforeach()
    if(NOT checked)
        return()
    endif()
    file(GLOB sources CONFIGURE_DEPENDS ${path}/*.cpp ${path}/*.h)
    file(RELATIVE_PATH name ${PROJECT_SOURCE_DIR} ${path})
    string(MAKE_C_IDENTIFIER "${name}" id)
    set(list ${PROJECT_BINARY_DIR}/engine_boundary/${id}.txt)
    set(stamp ${PROJECT_BINARY_DIR}/engine_boundary/${id}.stamp)
    string(REPLACE ";" "\n" text "${sources}")
    file(CONFIGURE OUTPUT ${list} CONTENT "${text}\n")
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DLIST=${list} -DSTAMP=${stamp}
                -P ${PROJECT_SOURCE_DIR}/cmake/check_engine_boundary.cmake
        DEPENDS ${sources} ${list} ${PROJECT_SOURCE_DIR}/cmake/check_engine_boundary.cmake
        COMMENT "Engine boundary: ${name}/"
        VERBATIM)
    add_custom_target(engine_boundary_${id} DEPENDS ${stamp})
    foreach(target IN LISTS checked)
        add_dependencies(${target} engine_boundary_${id})
    endforeach()
endfunction()
