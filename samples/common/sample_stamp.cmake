# sample_build_stamp(VERSION OUT): the build stamp of a library of that
# version (the year modulo 256 and the build, of its four numbers), as
# QVGetVersion takes it: the samples require the library they were built
# against at start-up.
function(sample_build_stamp version out)
    string(REPLACE "." ";" numbers ${version})
    list(GET numbers 2 year)
    list(GET numbers 3 build)
    math(EXPR stamp "((${year} % 256) << 8) | ${build}" OUTPUT_FORMAT HEXADECIMAL)
    set(${out} ${stamp} PARENT_SCOPE)
endfunction()
