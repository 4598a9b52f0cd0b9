# Settings shared by every target of our own: warnings are errors here, and
# only here, so that third-party headers never break the build.
# velkin_target_defaults(<target> [OWN_FLAGS]): OWN_FLAGS for a product
# target whose libraries change the compiler's flags (pkg-config's -pthread
# defines _REENTRANT), which Core's precompiled header must match.
function(velkin_target_defaults target)
    cmake_parse_arguments(ARG "OWN_FLAGS" "" "" ${ARGN})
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
    # Batches and the lighter debug information of generated files need the
    # target's whole source list, which later calls in the same folder may
    # still add to.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL velkin_finish_sources [[${target}]])")
    if(NOT ARG_OWN_FLAGS)
        velkin_reuse_core_headers(${target})
    endif()
    velkin_moc_without_compiler_headers(${target})
endfunction()

# Qt's moc follows every #include it can resolve, to learn the macros and
# meta-object classes of the files it reads, and CMake hands it the
# compiler's own include folders too: moc parsed the whole standard library
# again for every header, more than half of its time (358 s of CPU in a cold
# build, 136 s without them). Those folders declare no meta-object and no
# macro that moc expands, and every file moc writes is the same without them,
# so it runs through a wrapper that leaves them out of its include path.
set(VELKIN_COMPILER_INCLUDE_OPTIONS "")
foreach(folder IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    list(APPEND VELKIN_COMPILER_INCLUDE_OPTIONS "\"-I${folder}\"")
endforeach()
list(JOIN VELKIN_COMPILER_INCLUDE_OPTIONS "|" VELKIN_COMPILER_INCLUDE_OPTIONS)
get_target_property(VELKIN_MOC Qt6::moc LOCATION)
set(VELKIN_MOC_WRAPPER ${PROJECT_BINARY_DIR}/moc-without-compiler-headers)
configure_file(${CMAKE_CURRENT_LIST_DIR}/MocWithoutCompilerHeaders.sh.in ${VELKIN_MOC_WRAPPER} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

function(velkin_moc_without_compiler_headers target)
    if(VELKIN_COMPILER_INCLUDE_OPTIONS)
        set_property(TARGET ${target} PROPERTY AUTOMOC_EXECUTABLE ${VELKIN_MOC_WRAPPER})
    endif()
endfunction()

function(velkin_finish_sources target)
    velkin_unity_batches(${target})
    velkin_light_generated_debug_info(${target})
endfunction()

# Qt's generated code (meta-objects, type registrations, compiled views) is
# never stepped through by hand, yet full debug information for its many
# template instantiations costs up to a third of its compile. It keeps line
# tables, so backtraces through it still name their lines, in a Debug build
# that gives our own code full debug information (the default preset gives
# everything line tables only).
function(velkin_light_generated_debug_info target)
    get_target_property(binary_dir ${target} BINARY_DIR)
    string(TOLOWER ${target} lower_target)
    set(generated
        ${binary_dir}/${target}_autogen/mocs_compilation.cpp
        ${binary_dir}/${lower_target}_qmltyperegistrations.cpp)
    get_target_property(batches ${target} VELKIN_GENERATED_BATCHES)
    if(batches)
        list(APPEND generated ${batches})
    endif()
    set_property(SOURCE ${generated} TARGET_DIRECTORY ${target}
        APPEND PROPERTY COMPILE_OPTIONS "$<$<CONFIG:Debug>:-g1>")
endfunction()

# How many files of one folder compile as one unit. Each file alone parses
# the same Qt, QCoro and GoogleTest headers and instantiates the same
# templates again; in a batch that is paid once, which makes a cold build
# several times cheaper, while touching one file rebuilds only its batch.
# 1 compiles every file alone. Test files are edited one at a time far less
# often than they are built cold, so their batches are larger still.
set(VELKIN_UNITY_BATCH_SIZE 12 CACHE STRING "Source files of one folder compiled together (1: each alone)")
set(VELKIN_TEST_UNITY_BATCH_SIZE 16 CACHE STRING "Test files of one folder compiled together (1: each alone)")

# Replaces a target's own .cpp files by batch files that include them, in
# their order, up to VELKIN_UNITY_BATCH_SIZE (VELKIN_TEST_UNITY_BATCH_SIZE for
# the targets under Tests/) of one folder per batch, the last batch of a
# folder taking fewer than half as many more. Files of one folder may
# therefore never define the same file-local name; files of different folders
# never meet. The compiled views of one folder make one batch, however many.
# Other generated files, files with compile settings of their own and files
# that include their .moc stay alone.
function(velkin_unity_batches target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(tests_dir ${PROJECT_SOURCE_DIR}/Tests)
    cmake_path(IS_PREFIX tests_dir ${source_dir} NORMALIZE is_test)
    if(is_test)
        set(batch_size ${VELKIN_TEST_UNITY_BATCH_SIZE})
    else()
        set(batch_size ${VELKIN_UNITY_BATCH_SIZE})
    endif()
    if(batch_size LESS_EQUAL 1)
        return()
    endif()
    set(folders "")
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.cpp$" OR source MATCHES "^\\$<")
            continue()
        endif()
        get_source_file_property(generated ${source} TARGET_DIRECTORY ${target} GENERATED)
        get_source_file_property(alone ${source} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
        get_source_file_property(definitions ${source} TARGET_DIRECTORY ${target} COMPILE_DEFINITIONS)
        get_source_file_property(options ${source} TARGET_DIRECTORY ${target} COMPILE_OPTIONS)
        if(alone OR definitions OR options)
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
        cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${path} NORMALIZE in_build)
        if(generated OR in_build)
            # Of the generated files only the compiled QML views are batched:
            # each is small beside the heavy Qt header it includes, so a
            # whole folder of them costs a few of them alone.
            if(NOT path MATCHES "/\\.rcc/qmlcache/.+_(qml|js|mjs)\\.cpp$")
                continue()
            endif()
            set(root ${PROJECT_BINARY_DIR})
            set(limit 0)
        else()
            cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${path} NORMALIZE in_project)
            if(NOT in_project)
                continue()
            endif()
            # Qt's code generator reads only the files it compiles, so a file
            # that includes its own generated .moc stays alone.
            file(STRINGS ${path} own_moc REGEX "^#include \"[^\"]*\\.moc\"")
            if(own_moc)
                continue()
            endif()
            set(root ${PROJECT_SOURCE_DIR})
            set(limit ${batch_size})
        endif()
        cmake_path(GET path PARENT_PATH folder)
        string(MD5 key "${folder}")
        if(NOT key IN_LIST folders)
            list(APPEND folders ${key})
            set(root_${key} ${root})
            set(limit_${key} ${limit})
        endif()
        list(APPEND files_${key} ${source})
        list(APPEND paths_${key} ${path})
    endforeach()

    # Qt's list of the meta-object descriptions a QML module registers
    # expects every header's meta-object code in the target's own file of
    # them, so a QML module's stays there.
    get_target_property(qml_module ${target} QT_QML_MODULE_URI)

    set(batch_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_batches)
    set(count 0)
    foreach(key IN LISTS folders)
        list(LENGTH paths_${key} length)
        if(length LESS 2)
            continue()
        endif()
        # A folder's last few files join the batch before them instead of
        # making one of their own: each batch pays the heavy headers once,
        # and a batch of one to three files pays them for little work.
        set(last_cut 0)
        if(limit_${key} GREATER 0 AND length GREATER limit_${key})
            math(EXPR rest "${length} % ${limit_${key}}")
            math(EXPR twice_rest "2 * ${rest}")
            if(rest GREATER 0 AND twice_rest LESS limit_${key})
                math(EXPR last_cut "${length} - ${rest}")
            endif()
        endif()
        set(included "")
        set(members "")
        foreach(index RANGE 1 ${length})
            math(EXPR item "${index} - 1")
            list(GET paths_${key} ${item} path)
            list(GET files_${key} ${item} source)
            cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${root_${key}})
            string(APPEND included "#include \"${path}\"\n")
            if(NOT qml_module)
                velkin_batched_meta_object(${root_${key}}/${path} moc)
                if(moc)
                    string(APPEND included "#include \"${moc}\"\n")
                endif()
            endif()
            list(APPEND members ${source})
            set(full FALSE)
            if(limit_${key} GREATER 0)
                math(EXPR rest "${index} % ${limit_${key}}")
                if(rest EQUAL 0 AND NOT index EQUAL last_cut)
                    set(full TRUE)
                endif()
            endif()
            if(full OR index EQUAL length)
                math(EXPR count "${count} + 1")
                # Unchanged batches keep their time stamps, so a new
                # configure rebuilds nothing.
                file(CONFIGURE OUTPUT ${batch_dir}/batch${count}.cpp CONTENT "${included}")
                set_source_files_properties(${members} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
                target_sources(${target} PRIVATE ${batch_dir}/batch${count}.cpp)
                if(root_${key} STREQUAL PROJECT_BINARY_DIR)
                    set_property(TARGET ${target} APPEND PROPERTY VELKIN_GENERATED_BATCHES ${batch_dir}/batch${count}.cpp)
                endif()
                set(included "")
                set(members "")
            endif()
        endforeach()
    endforeach()
    if(count GREATER 0)
        # Batches name their files from the project's root or the build's,
        # so that the compiler cache sees the same text in every clone. GCC
        # takes an included .cpp for a header and would warn about each class
        # that holds a type of the file's own anonymous namespace.
        target_compile_options(${target} PRIVATE
            "SHELL:-iquote ${PROJECT_SOURCE_DIR}" "SHELL:-iquote ${PROJECT_BINARY_DIR}" -Wno-subobject-linkage)
    endif()
endfunction()

# <output>: the include that brings the meta-object code of <source>'s own
# header into the source's batch, or nothing when the header declares none.
# Compiled with its source, that code reuses the headers the batch has parsed
# already; in the target's one file of meta-objects it parsed them all again,
# without the precompiled headers. Qt's code generator finds the header from
# the include's folder below Sources/ or Tests/, which every target of ours
# has on its include path.
function(velkin_batched_meta_object source output)
    set(${output} "" PARENT_SCOPE)
    cmake_path(REPLACE_EXTENSION source LAST_ONLY .h OUTPUT_VARIABLE header)
    if(NOT EXISTS ${header})
        return()
    endif()
    file(STRINGS ${header} meta_object LIMIT_COUNT 1
        REGEX "^[ \t]*(Q_OBJECT|Q_GADGET|Q_GADGET_EXPORT|Q_NAMESPACE|Q_NAMESPACE_EXPORT)([ \t(]|$)")
    if(NOT meta_object)
        return()
    endif()
    foreach(root IN ITEMS ${PROJECT_SOURCE_DIR}/Sources ${PROJECT_SOURCE_DIR}/Tests)
        cmake_path(IS_PREFIX root ${header} NORMALIZE below)
        if(below)
            cmake_path(RELATIVE_PATH header BASE_DIRECTORY ${root} OUTPUT_VARIABLE relative)
            cmake_path(GET relative PARENT_PATH folder)
            cmake_path(GET relative STEM stem)
            set(${output} "${folder}/moc_${stem}.cpp" PARENT_SCOPE)
            return()
        endif()
    endforeach()
endfunction()

# The headers nearly every file of a target includes, parsed once into a
# precompiled header. ccache caches the precompiled header itself (see the
# launcher in the top CMakeLists.txt), so every clone gets the same bytes from
# the cache and the files compiled through it hit the cache too. Qt's generated
# files include none of these headers: a test program's empty meta-object file
# would otherwise load them all for nothing, more than a hundred times.
function(velkin_common_headers target)
    target_precompile_headers(${target} PRIVATE ${ARGN})
    velkin_skip_common_headers_in_generated(${target})
endfunction()

# Product code compiles with Core's flags, so Core's precompiled header serves
# every product target too: each of their batches skips parsing those headers
# again (2 to 3 s of CPU each) at no cost of its own.
function(velkin_reuse_core_headers target)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(sources_dir ${PROJECT_SOURCE_DIR}/Sources)
    cmake_path(IS_PREFIX sources_dir ${source_dir} NORMALIZE is_product)
    if(NOT is_product OR target STREQUAL "Core")
        return()
    endif()
    velkin_reuse_common_headers(${target} Core)
endfunction()

# The precompiled common headers of <owner>, whose compile flags <target>
# shares.
function(velkin_reuse_common_headers target owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
    velkin_skip_common_headers_in_generated(${target})
endfunction()

function(velkin_skip_common_headers_in_generated target)
    get_target_property(binary_dir ${target} BINARY_DIR)
    set_property(SOURCE ${binary_dir}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
        PROPERTY SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# What nearly every test file includes, precompiled once (in TestSupport) for
# all of them, with readable Qt values in every failure message and no
# include for them per file.
set(VELKIN_TEST_PRECOMPILED_HEADERS
    <gmock/gmock.h> <gtest/gtest.h>
    <QByteArray> <QDateTime> <QList> <QMap> <QObject> <QString> <QStringList> <QUrl> <QUuid>
    <QCoro/QCoroTask>
    <chrono> <functional> <memory> <optional> <variant>
    <TestSupport/QtPrinters.h>)

# Every test runs through scripts/test-try, which gives each try of a test a
# temporary folder of its own, so that a try killed at its time limit leaves
# nothing that its next try does not end and remove first. CMake before 3.28
# runs a test through its program's emulator, later ones through its
# launcher.
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/test-try)
set(CMAKE_TEST_LAUNCHER ${PROJECT_SOURCE_DIR}/scripts/test-try)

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
    if(ARG_OWN_PRECOMPILED_HEADER)
        velkin_common_headers(${name} ${VELKIN_TEST_PRECOMPILED_HEADERS})
    else()
        velkin_reuse_common_headers(${name} TestSupport)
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
