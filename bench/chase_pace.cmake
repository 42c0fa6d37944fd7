# chase_pace_bench: the delivered pace of the chase, line catch and running-text block against
# the pace shown, 60 s per level on the Qt host.
# Run: build*/bin/chase_pace_bench [--levels 1,5,10] [--seconds 60]
add_executable(chase_pace_bench ${CMAKE_CURRENT_LIST_DIR}/chase_pace_bench.cpp)
target_include_directories(chase_pace_bench PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(chase_pace_bench PRIVATE progress text engine curriculum settings platform
                      Qt6::Widgets)
