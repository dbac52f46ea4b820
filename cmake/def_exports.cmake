# Reads the export table of the library's module-definition file, the one
# place where it is written: the module's name, and for each export its
# undecorated name, the bytes of its arguments (its __stdcall decoration
# "@N") and its ordinal.
#
#   qv_read_def(DEF_FILE PREFIX)
#
# sets PREFIX_LIBRARY and the lists PREFIX_NAMES, PREFIX_ARGUMENT_BYTES and
# PREFIX_ORDINALS, one entry per export in the order of the file. A line
# of the EXPORTS section in any other form than "Name@N  @ordinal" is an
# error, so that no export is passed over unread.
function(qv_read_def def prefix)
    file(READ ${def} content)
    # A ';' starts a comment; it must go before the text becomes a list.
    string(REGEX REPLACE ";[^\n]*" "" content "${content}")
    string(REPLACE "\r" "" content "${content}")
    string(REPLACE "\n" ";" lines "${content}")
    set(library "")
    set(names "")
    set(bytes "")
    set(ordinals "")
    set(in_exports FALSE)
    foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        if(line STREQUAL "")
            continue()
        elseif(line MATCHES "^LIBRARY[ \t]+\"?([^\" \t]+)\"?$")
            set(library "${CMAKE_MATCH_1}")
        elseif(line STREQUAL "EXPORTS")
            set(in_exports TRUE)
        elseif(in_exports AND line MATCHES "^([A-Za-z_][A-Za-z0-9_]*)@([0-9]+)[ \t]+@([0-9]+)$")
            list(APPEND names ${CMAKE_MATCH_1})
            list(APPEND bytes ${CMAKE_MATCH_2})
            list(APPEND ordinals ${CMAKE_MATCH_3})
        else()
            message(FATAL_ERROR "${def}: cannot read the line '${line}'")
        endif()
    endforeach()
    if(library STREQUAL "" OR names STREQUAL "")
        message(FATAL_ERROR "${def}: no LIBRARY name or no exports")
    endif()
    set(${prefix}_LIBRARY "${library}" PARENT_SCOPE)
    set(${prefix}_NAMES "${names}" PARENT_SCOPE)
    set(${prefix}_ARGUMENT_BYTES "${bytes}" PARENT_SCOPE)
    set(${prefix}_ORDINALS "${ordinals}" PARENT_SCOPE)
endfunction()
