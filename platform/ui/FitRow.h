#pragma once
// Fits a row of placed controls to the fonts the program gets: left to right, a control
// narrower than its text needs grows to its size hint, and the controls after it move along
// so the gaps between them stay as placed (and never less than a few pixels). Where every
// text fits, nothing moves.

#include <initializer_list>

class QWidget;

namespace wv {

void FitRow(std::initializer_list<QWidget*> row);

} // namespace wv
