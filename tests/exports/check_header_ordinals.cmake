# The public header tells hosts that import by ordinal which ordinal each
# function has, twice: as a constant ("#define QVORD_GetVersionInfoEx 19",
# the function's name with "QV" written "QVORD_") and in a comment above
# its declaration ("/* Ordinal 19. ..."). Checks both against the .def:
# every function the header declares has its comment, with the .def's
# ordinal, and is one the .def exports; every export is declared; every
# export has its constant, with the .def's ordinal, once, and no constant
# names a function that the .def does not export.
#   cmake -DHEADER=... -DDEF=... -P check_header_ordinals.cmake
cmake_minimum_required(VERSION 3.22)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/def_exports.cmake)
qv_read_def(${DEF} def)

file(STRINGS ${HEADER} lines)
set(errors "")
set(declared "")
set(constants "")  # the functions that a QVORD_ constant names
set(pending "")  # the ordinal of the last comment, until a declaration takes it
set(line_number 0)
foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    if(line MATCHES "^[ \t]*#[ \t]*define[ \t]+QVORD_([A-Za-z0-9_]*)([ \t]+(.*))?$")
        set(constant QVORD_${CMAKE_MATCH_1})
        set(name QV${CMAKE_MATCH_1})
        set(value "${CMAKE_MATCH_3}")
        string(STRIP "${value}" value)
        list(FIND def_NAMES ${name} index)
        if(name IN_LIST constants)
            string(APPEND errors "${constant} (line ${line_number}) is defined again\n")
        elseif(index EQUAL -1)
            string(APPEND errors "${constant} (line ${line_number}) names ${name}, "
                                 "which the .def does not export\n")
        else()
            list(GET def_ORDINALS ${index} ordinal)
            # Plain decimal only: C reads a leading 0 as octal.
            if(NOT value MATCHES "^[1-9][0-9]*$" OR NOT value EQUAL ordinal)
                string(APPEND errors "${constant} (line ${line_number}) is '${value}'; "
                                     "the .def gives ${name} the ordinal ${ordinal}\n")
            endif()
        endif()
        list(APPEND constants ${name})
    elseif(line MATCHES "/\\*[ \t]*Ordinal[ \t]+([0-9]+)\\.")
        if(NOT pending STREQUAL "")
            string(APPEND errors "line ${pending_line}: the comment 'Ordinal ${pending}' is above no declaration\n")
        endif()
        set(pending ${CMAKE_MATCH_1})
        set(pending_line ${line_number})
    elseif(line MATCHES "QVCALL[ \t]+(QV[A-Za-z0-9_]+)[ \t]*\\(")
        set(name ${CMAKE_MATCH_1})
        list(APPEND declared ${name})
        list(FIND def_NAMES ${name} index)
        if(index EQUAL -1)
            string(APPEND errors "${name} (line ${line_number}) is declared but not exported by the .def\n")
        elseif(pending STREQUAL "")
            list(GET def_ORDINALS ${index} ordinal)
            string(APPEND errors "${name} (line ${line_number}) has no ordinal comment; the .def gives ${ordinal}\n")
        else()
            list(GET def_ORDINALS ${index} ordinal)
            if(NOT pending EQUAL ordinal)
                string(APPEND errors "${name} (line ${line_number}): the comment says ordinal ${pending}, "
                                     "the .def ${ordinal}\n")
            endif()
        endif()
        set(pending "")
    endif()
endforeach()
if(NOT pending STREQUAL "")
    string(APPEND errors "line ${pending_line}: the comment 'Ordinal ${pending}' is above no declaration\n")
endif()
foreach(name ordinal IN ZIP_LISTS def_NAMES def_ORDINALS)
    if(NOT name IN_LIST declared)
        string(APPEND errors "${name} (ordinal ${ordinal}) is exported but not declared in the header\n")
    endif()
    if(NOT name IN_LIST constants)
        string(REGEX REPLACE "^QV" "QVORD_" constant ${name})
        string(APPEND errors "${name} (ordinal ${ordinal}) is exported but the header has no ${constant}\n")
    endif()
endforeach()
if(errors)
    message(FATAL_ERROR "${HEADER} against ${DEF}:\n${errors}")
endif()
list(LENGTH declared n)
list(LENGTH constants c)
message(STATUS "${n} declarations and ${c} ordinal constants with the ordinals of the .def")
