#pragma once
// Cleaning texts that the player typed or the server sent.

#include <string>
#include <string_view>
#include <vector>

namespace pikorin {

// Without spaces, CR and LF at both ends; tabs and other white space stay.
std::string trim(std::string_view text);
// Every occurrence of each listed text removed, one list entry after the other, each scanned once
// from the left (an occurrence that only arises through a later removal stays).
std::string RemStr(std::string_view text, const std::vector<std::string>& remove);
// Every tab, LF, CR, space and ideographic space removed, wherever they stand.
std::string RemBlank(std::string_view text);
// A typed name made safe for the marked-up texts it is shown in: line breaks and tabs removed,
// "<" ">" ":" replaced by their full-width forms.
std::string getValidName(std::string_view name);
// The number the text gives once its full-width digits are ASCII ones; blank reads as 0, a text
// that is no number as NaN.
double replaceNumZenToHan(std::string_view text);
// As replaceNumZenToHan after trimming spaces, CR and LF; with round, the nearest whole number
// with halves going up. NaN stays NaN.
double getValidNum(std::string_view text, bool round = false);
// Appends text to an HTML page as text, never as markup (& < > " ' as entities).
void appendHtmlEscaped(std::string& out, std::string_view text);

}  // namespace pikorin
