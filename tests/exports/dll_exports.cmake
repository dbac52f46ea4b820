# Reads the export table of a built DLL from the binary itself, as the
# toolchain's objdump prints it:
#
#   qv_read_dll_exports(OBJDUMP DLL PREFIX)
#
# sets PREFIX_MODULE, the module name that the table gives, the lists
# PREFIX_NAMES and PREFIX_ORDINALS, one entry per named export (in the
# order objdump lists them), and PREFIX_ADDRESS_COUNT, how many addresses
# the table exports, named or not: more addresses than names means an
# export that has only an ordinal.
function(qv_read_dll_exports objdump dll prefix)
    execute_process(COMMAND ${objdump} -p ${dll} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "objdump failed on ${dll}")
    endif()
    string(REPLACE "\n" ";" lines "${dump}")

    set(module "")
    set(base "")
    set(names "")
    set(ordinals "")
    set(address_count 0)
    set(section "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^Name[ \t]+[0-9a-fA-F]+ (.+)$")
            set(module "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^Ordinal Base[ \t]+([0-9]+)")
            set(base "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^Export Address Table --")
            set(section address)
        elseif(line MATCHES "^\\[Ordinal/Name Pointer\\] Table")
            set(section names)
        elseif(line STREQUAL "")
            set(section "")
        elseif(section STREQUAL "address" AND line MATCHES "^[ \t]+\\[ *[0-9]+\\] \\+base\\[ *([0-9]+)\\]")
            math(EXPR address_count "${address_count} + 1")
        elseif(section STREQUAL "names" AND line MATCHES "^[ \t]+\\[ *([0-9]+)\\] (.+)$")
            # objdump gives each name's index into the address table; the
            # ordinal is that index plus the table's base.
            math(EXPR ordinal "${CMAKE_MATCH_1} + ${base}")
            list(APPEND names "${CMAKE_MATCH_2}")
            list(APPEND ordinals ${ordinal})
        endif()
    endforeach()
    if(module STREQUAL "" OR base STREQUAL "")
        message(FATAL_ERROR "objdump shows no export table in ${dll}")
    endif()
    set(${prefix}_MODULE "${module}" PARENT_SCOPE)
    set(${prefix}_NAMES "${names}" PARENT_SCOPE)
    set(${prefix}_ORDINALS "${ordinals}" PARENT_SCOPE)
    set(${prefix}_ADDRESS_COUNT ${address_count} PARENT_SCOPE)
endfunction()
