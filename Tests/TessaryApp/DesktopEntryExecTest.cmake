# The Exec values of the desktop entry for program paths that need no
# quoting, that need it, and that need escapes inside it. Run with cmake -P.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/DesktopEntryExec.cmake)

set(failures 0)
function(expect program wanted)
    velkin_desktop_exec("${program}" value)
    if(NOT value STREQUAL wanted)
        message(SEND_ERROR "${program}: got [${value}], wanted [${wanted}]")
    endif()
endfunction()

expect("/opt/velkin/bin/Velkin" "/opt/velkin/bin/Velkin %u")
expect("/home/ann/build-1.0/[x]+y=z,@/Velkin" "/home/ann/build-1.0/[x]+y=z,@/Velkin %u")
expect("/home/ann/My Apps/Velkin" "\"/home/ann/My Apps/Velkin\" %u")
expect("/home/ann/it's/Velkin" "\"/home/ann/it's/Velkin\" %u")
expect("/home/ann/~a;b&c|d<e>f*g?h#i(j)/Velkin" "\"/home/ann/~a;b&c|d<e>f*g?h#i(j)/Velkin\" %u")
# ", `, $ and \ are escaped for the quotes, then every backslash for the
# string value.
expect("/a/$HOME/Velkin" "\"/a/\\\\$HOME/Velkin\" %u")
expect("/a/`x`/Velkin" "\"/a/\\\\`x\\\\`/Velkin\" %u")
expect("/a/q\"uote/Velkin" "\"/a/q\\\\\"uote/Velkin\" %u")
expect("/a/back\\slash/Velkin" "\"/a/back\\\\\\\\slash/Velkin\" %u")
# A per cent sign would start a field code.
expect("/a/100%/Velkin" "/a/100%%/Velkin %u")
expect("/a/100% sure/Velkin" "\"/a/100%% sure/Velkin\" %u")
