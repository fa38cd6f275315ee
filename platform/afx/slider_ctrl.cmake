# The framework's trackbar wrapper.
target_sources(platform_afx PRIVATE ${CMAKE_CURRENT_LIST_DIR}/slider_ctrl.cpp)
