#pragma once
// The public corpus's workbooks as the tests walk them: their names in order, a test name for
// each, and their bytes.

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wv::test {

// The .xlsx files of the corpus folder, by name.
std::vector<std::string> CorpusFiles();
// The file's name without ".xlsx", every character but letters and digits made "_".
std::string CorpusTestName(const testing::TestParamInfo<std::string>& info);
std::string ReadFile(const std::filesystem::path& file);

} // namespace wv::test
