# velkin_desktop_exec(<program> <out-var>)
# The Exec value of a desktop entry that runs <program> with one link (%u).
# The path is quoted only when it holds a character that the Desktop Entry
# rules reserve: xdg-open without a desktop it recognises (xdg-utils 1.1.3)
# runs the first word of Exec as it stands, quotes included, while GIO and
# the desktops' own handlers read the quoting. Inside the quotes ", `, $ and
# \ take a backslash; Exec being a string value, each backslash is then
# written twice; % is written %% wherever it stands.
function(velkin_desktop_exec program out)
    if(program MATCHES "[\n\r]")
        message(FATAL_ERROR "A desktop entry cannot run a program whose path holds a line break: ${program}")
    endif()
    set(value "${program}")
    if(value MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
        string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" value "${value}")
        string(REPLACE "\\" "\\\\" value "${value}")
        set(value "\"${value}\"")
    endif()
    string(REPLACE "%" "%%" value "${value}")
    set(${out} "${value} %u" PARENT_SCOPE)
endfunction()
