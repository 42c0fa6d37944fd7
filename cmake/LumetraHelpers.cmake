# lumetra_copy_to_dist(<target> [SUBDIR dir]): after building, copy the target's file into the run folder.
function(lumetra_copy_to_dist target)
  cmake_parse_arguments(ARG "" "SUBDIR" "" ${ARGN})
  set(dest ${LUMETRA_DIST_DIR})
  if(ARG_SUBDIR)
    set(dest ${LUMETRA_DIST_DIR}/${ARG_SUBDIR})
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dest}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${target}> ${dest}/
    VERBATIM)
endfunction()

# lumetra_gtest(<name> [QT] SOURCES ... LIBS ...): one GoogleTest executable registered with
# CTest. QT gives it a main that makes a QApplication first (offscreen), for tests of widgets.
function(lumetra_gtest name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_QT)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/qt_test_main.cpp)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest Qt6::Widgets Qt6::Test)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE
    LUMETRA_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    LUMETRA_DIST_DIR="${LUMETRA_DIST_DIR}")
  include(GoogleTest)
  # Parameterised cases are named by their name generators; their parameter bytes stay out of
  # the test names.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;SDL_AUDIODRIVER=dummy")
endfunction()

# lumetra_fuzzer(<name> SOURCES ... LIBS ...): one libFuzzer target.
function(lumetra_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
