# Writes the library's export table as a module-definition file whose
# every export is NONAME: an import library made from it binds each
# function by its ordinal alone. The table itself is written once, in
# frame/quorvanev6.def; this file is made from it at build time.
#   cmake -DDEF=frame/quorvanev6.def -DOUT=quorvanev6_ordinals.def -P ordinals_def.cmake
cmake_minimum_required(VERSION 3.22)
include(${CMAKE_CURRENT_LIST_DIR}/def_exports.cmake)
qv_read_def(${DEF} def)

get_filename_component(source ${DEF} NAME)
set(text "")
string(APPEND text "; Made from ${source} at build time: the same exports, each imported by\n"
                   "; its ordinal alone (NONAME). Edit ${source}, not this file.\n"
                   "LIBRARY \"${def_LIBRARY}\"\nEXPORTS\n")
foreach(name bytes ordinal IN ZIP_LISTS def_NAMES def_ARGUMENT_BYTES def_ORDINALS)
    string(APPEND text "    ${name}@${bytes} @${ordinal} NONAME\n")
endforeach()
file(WRITE ${OUT} "${text}")
