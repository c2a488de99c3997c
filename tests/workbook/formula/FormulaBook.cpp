#include "FormulaBook.h"

#include <cstdio>

namespace wv::test {

TFormulaBook::TFormulaBook() {
  FBook.AddSheet("Sheet1");
}

TwbWorksheet& TFormulaBook::Sheet(const std::string& name) {
  return dynamic_cast<TwbWorksheet&>(*FBook.AddSheet(name));
}

TwbCell& TFormulaBook::Cell(const std::string& address) {
  const std::size_t bang = address.rfind('!');
  const std::string sheet = bang == std::string::npos ? "Sheet1" : address.substr(0, bang);
  const std::string cell = bang == std::string::npos ? address : address.substr(bang + 1);
  std::int32_t column = 0;
  std::size_t at = 0;
  for (; at < cell.size() && cell[at] >= 'A' && cell[at] <= 'Z'; ++at)
    column = column * 26 + (cell[at] - 'A' + 1);
  const std::int32_t row = std::stoi(cell.substr(at));
  return *Sheet(sheet).Rows().CreateItem(row - 1)->CreateCell(column - 1);
}

TFormulaBook& TFormulaBook::Set(const std::string& address, double value) {
  Cell(address).SetAsFloat(value);
  return *this;
}

TFormulaBook& TFormulaBook::Set(const std::string& address, const char* value) {
  Cell(address).SetAsString(value);
  return *this;
}

TFormulaBook& TFormulaBook::Set(const std::string& address, bool value) {
  Cell(address).SetAsBoolean(value);
  return *this;
}

TFormulaBook& TFormulaBook::SetError(const std::string& address, TwbFormulaErrorCode value) {
  Cell(address).SetAsError(value);
  return *this;
}

TFormulaBook& TFormulaBook::SetFormula(const std::string& address, const std::string& formula,
                                       const TwbVariant& stored) {
  InstallFormula(Cell(address), formula, nullptr, stored);
  return *this;
}

std::string TFormulaBook::Calc(const std::string& formula, const std::string& address) {
  SetFormula(address, formula);
  return Describe(Cell(address).AsFormula()->Value());
}

void FillSample(TFormulaBook& book) {
  book.Set("A1", 1.0).Set("A2", 2.0).Set("A3", 3.0).Set("A4", "text").Set("A5", true);
  book.Set("B1", 10.0).Set("B2", 20.0).Set("B3", 30.0).SetError("C1", ecDivByZero);
  book.Set("D1", "5").Set("Data!B2", 5.0).Set("My 'Data'!A1", 100.0);
  const char* const fruits[] = {"apple", "Banana", "cherry", "date"};
  const char* const letters[] = {"a", "b", "c", "d", "e"};
  const char* const wide[] = {"w", "x", "y", "z"};
  const char* const regions[] = {"north", "south", "North", "east", nullptr, "south"};
  for (int i = 0; i < 6; ++i) {
    const std::string row = std::to_string(i + 1);
    if (i < 4) {
      book.Set("T!A" + row, fruits[i]).Set("T!B" + row, i + 1.0).Set("T!C" + row, i * 10 + 10.5);
      book.Set(std::string("T!") + static_cast<char>('A' + i) + "7", i + 1.0);
      book.Set(std::string("T!") + static_cast<char>('A' + i) + "8", wide[i]);
    }
    if (i < 5)
      book.Set("T!E" + row, (i + 1) * 10.0).Set("T!F" + row, letters[i]);
    if (regions[i])
      book.Set("S!A" + row, regions[i]);
    book.Set("S!B" + row, (i + 1) * 100.0).Set("S!C" + row, i + 1.0);
  }
}

std::string Describe(const TwbVariant& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        char text[40];
        if constexpr (std::is_same_v<T, std::monostate>)
          return "null";
        else if constexpr (std::is_same_v<T, bool>)
          return v ? "TRUE" : "FALSE";
        else if constexpr (std::is_same_v<T, double>) {
          std::snprintf(text, sizeof text, "%.15g", v);
          return text;
        } else if constexpr (std::is_same_v<T, std::string>)
          return "\"" + v + "\"";
        else if constexpr (std::is_same_v<T, TwbDateTimeValue>) {
          std::snprintf(text, sizeof text, "date %.15g", v.Value);
          return text;
        } else if constexpr (std::is_same_v<T, TwbFormulaErrorCode>)
          return ErrorCodeText(v);
        else
          return "other";
      },
      value);
}

} // namespace wv::test
