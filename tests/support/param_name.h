#pragma once
// The names of the cases of a parameterised suite, taken from their `name`
// member:
//   INSTANTIATE_TEST_SUITE_P(Cases, SomeTest, ::testing::ValuesIn(kCases), ParamName());

#include <gtest/gtest.h>

#include <string>

namespace talbrix::testing {

struct ParamName {
  template <typename T>
  std::string operator()(const ::testing::TestParamInfo<T>& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace talbrix::testing
