# Settings shared by every target of our own: warnings are errors here, and
# only here, so that third-party headers never break the build.
function(velkin_target_defaults target)
    # Designated initializers that leave members at their defaults are the
    # normal way to build records here; GCC 12 would warn about each one.
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers
        # GCC 12's optimiser reports std::optional and std::variant members as
        # "maybe uninitialized" where they are not; it stays a warning there.
        $<$<NOT:$<CONFIG:Debug>>:-Wno-error=maybe-uninitialized>)
    target_compile_definitions(${target} PRIVATE
        QT_NO_CAST_FROM_ASCII
        QT_NO_CAST_TO_ASCII
        QT_NO_KEYWORDS)
endfunction()

# The headers nearly every file of a target includes, parsed once. With
# ccache they are forced into each file instead of precompiled: ccache cannot
# reuse a compilation through a precompiled header, whose bytes differ from
# one build folder to the next, and every clone and worktree builds in a
# folder of its own.
function(velkin_common_headers target)
    if(CCACHE_PROGRAM)
        foreach(header ${ARGN})
            string(REGEX REPLACE "^<(.*)>$" "\\1" header "${header}")
            target_compile_options(${target} PRIVATE "SHELL:-include ${header}")
        endforeach()
    else()
        target_precompile_headers(${target} PRIVATE ${ARGN})
    endif()
endfunction()

# What nearly every test file includes, precompiled once (in TestSupport) for
# all of them, with readable Qt values in every failure message and no
# include for them per file.
set(VELKIN_TEST_PRECOMPILED_HEADERS
    <gmock/gmock.h> <gtest/gtest.h>
    <QByteArray> <QDateTime> <QList> <QMap> <QObject> <QString> <QStringList> <QUrl> <QUuid>
    <QCoro/QCoroTask>
    <chrono> <functional> <memory> <optional> <variant>
    ${PROJECT_SOURCE_DIR}/Tests/TestSupport/QtPrinters.h)

# velkin_add_test(<name> SOURCES <files...> LIBRARIES <targets...> [OWN_PRECOMPILED_HEADER])
# One GoogleTest executable, registered test by test with CTest. It reuses
# TestSupport's precompiled header unless its libraries change the compiler's
# flags (a pkg-config library's -pthread, say), which that header must match:
# then OWN_PRECOMPILED_HEADER gives it one of its own.
function(velkin_add_test name)
    cmake_parse_arguments(ARG "OWN_PRECOMPILED_HEADER" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    velkin_target_defaults(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} TestSupport GTest::gmock_main)
    if(ARG_OWN_PRECOMPILED_HEADER OR CCACHE_PROGRAM)
        velkin_common_headers(${name} ${VELKIN_TEST_PRECOMPILED_HEADERS})
    else()
        target_precompile_headers(${name} REUSE_FROM TestSupport)
    endif()
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        DISCOVERY_TIMEOUT 30)
endfunction()

# After qt_add_qml_module of a view module: a program that links the
# module's plugin gets VELKIN_VIEWS_<MODULE> defined, so that
# SharedUI/ViewModules.h imports exactly the view modules it links, and gets
# the shared view kit's plugin too, since every view may use it.
function(velkin_view_module target)
    string(TOUPPER "${target}" upper)
    target_compile_definitions(${target}plugin INTERFACE VELKIN_VIEWS_${upper})
    if(NOT target STREQUAL "SharedUI")
        target_link_libraries(${target}plugin INTERFACE SharedUIplugin)
    endif()
endfunction()
