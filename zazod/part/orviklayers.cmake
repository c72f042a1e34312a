# Storage points down only: the text buffer, undo and the swap file know
# nothing of views, the vi mode or rendering. Run by ctest as
#   cmake -DPART_DIR=<zazod/part> -P orviklayers.cmake
# and fails naming every include of the code under buffer/, undo/ and
# swapfile/ that resolves to a header of view/, vimode/ or render/. Tests
# under those folders drive whole documents with views and are not looked at.
#
# An include is resolved the way the compiler finds it: a quoted one first
# beside the including file, then, like every other, by its path below any
# folder of the component (each is an include folder of orvikpart). Headers
# from outside the component (Qt, the platform layers) resolve to nothing
# here and pass.

cmake_minimum_required(VERSION 3.16)

if(NOT PART_DIR OR NOT IS_DIRECTORY "${PART_DIR}")
    message(FATAL_ERROR "PART_DIR must name the component's source folder")
endif()
get_filename_component(PART_DIR "${PART_DIR}" REALPATH)

set(storage_folders buffer undo swapfile)
set(upper_folders view vimode render)

file(GLOB_RECURSE part_headers LIST_DIRECTORIES false RELATIVE "${PART_DIR}" "${PART_DIR}/*.h" "${PART_DIR}/*.hpp")

# The folder (first path element below PART_DIR) of a file in the component.
function(part_folder path out)
    file(RELATIVE_PATH rel "${PART_DIR}" "${path}")
    string(REGEX REPLACE "/.*" "" top "${rel}")
    set(${out} "${top}" PARENT_SCOPE)
endfunction()

# Every header of the component an include of name, written in file, can
# reach: the one beside file for a quoted include, else each header whose
# path ends with name.
function(resolve_include file name quoted out)
    set(found)
    get_filename_component(dir "${file}" DIRECTORY)
    if(quoted AND EXISTS "${dir}/${name}")
        get_filename_component(beside "${dir}/${name}" REALPATH)
        string(FIND "${beside}" "${PART_DIR}/" at)
        if(at EQUAL 0)
            set(${out} "${beside}" PARENT_SCOPE)
        else()
            set(${out} "" PARENT_SCOPE)
        endif()
        return()
    endif()
    foreach(header IN LISTS part_headers)
        if(header STREQUAL name)
            list(APPEND found "${PART_DIR}/${header}")
        else()
            string(LENGTH "${header}" header_length)
            string(LENGTH "/${name}" name_length)
            if(header_length GREATER name_length)
                math(EXPR from "${header_length} - ${name_length}")
                string(SUBSTRING "${header}" ${from} -1 tail)
                if(tail STREQUAL "/${name}")
                    list(APPEND found "${PART_DIR}/${header}")
                endif()
            endif()
        endif()
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(violations)
set(checked 0)
foreach(folder IN LISTS storage_folders)
    file(GLOB_RECURSE sources LIST_DIRECTORIES false "${PART_DIR}/${folder}/*.h" "${PART_DIR}/${folder}/*.hpp"
         "${PART_DIR}/${folder}/*.cpp" "${PART_DIR}/${folder}/*.cc")
    foreach(source IN LISTS sources)
        if(source MATCHES "/tests/")
            continue()
        endif()
        math(EXPR checked "${checked} + 1")
        file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS lines)
            if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
                set(quoted TRUE)
            elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
                set(quoted FALSE)
            else()
                continue()
            endif()
            set(name "${CMAKE_MATCH_1}")
            resolve_include("${source}" "${name}" ${quoted} targets)
            foreach(target IN LISTS targets)
                part_folder("${target}" target_folder)
                if(target_folder IN_LIST upper_folders)
                    file(RELATIVE_PATH where "${PART_DIR}" "${source}")
                    file(RELATIVE_PATH what "${PART_DIR}" "${target}")
                    list(APPEND violations "${where}: #include ${name} reaches ${what}")
                endif()
            endforeach()
        endforeach()
    endforeach()
endforeach()

if(checked EQUAL 0)
    message(FATAL_ERROR "no storage source found below ${PART_DIR}")
endif()
if(violations)
    list(JOIN violations "\n  " text)
    message(FATAL_ERROR "storage code includes headers of the layers above it:\n  ${text}")
endif()
message(STATUS "storage code of ${checked} files includes no header of ${upper_folders}")
