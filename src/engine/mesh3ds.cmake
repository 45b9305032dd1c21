# 3DS reading and writing through lib3ds
target_sources(duxo_engine PRIVATE ${CMAKE_CURRENT_LIST_DIR}/mesh3ds.cpp)
target_link_libraries(duxo_engine PRIVATE lib3ds::lib3ds)

# The test builds hostile files from lib3ds's chunk ids.
duxo_add_test(engine_mesh3ds_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/mesh3ds_test.cpp
  LIBS duxo_engine lib3ds::lib3ds)
