#pragma once
// Small PNG icons the server makes itself for the login reply's icon row, so local play shows a
// row without any art files.

#include <string>

namespace pikorin::server {

constexpr int kIconSide = 80;  // fits the row's slots, 106 points apart

// Icon number n (from 1): a rounded tile in a colour of its own with n dots, as PNG bytes.
std::string makeIconPng(int n);

}  // namespace pikorin::server
