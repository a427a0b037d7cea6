#pragma once
// The tap and skill table: row 0 the tap power, rows 1 to 6 the skills bought with coins.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pikorin {

class Clip;
class LocalSave;

// One row of `_meDataArray`. The battle completes the plain fields at set-up and adds its own
// buy and refresh operations; the texts and the lock test are the table's.
struct SkillRecord {
  int frame = 0;                            // art frame of the row's icon
  std::function<std::string()> getNameTxt;  // title with level and current power
  std::function<std::string()> getBtnTxt;   // buy button: price and the next level's gain
  std::function<bool()> checkLock;
  int lv = 0;
  bool isLock = false;
  std::string name;   // last getNameTxt()
  std::string name2;  // last getBtnTxt()

  // The battle's operations on the row, given at start-up. A row clip is the row of the open list.
  std::function<double()> getPrice;                  // the coins of the next level
  std::function<void(double price)> onBtn;           // buys one level (NaN: at the next level's price)
  std::function<void(const std::shared_ptr<Clip>& row)> onBtnMAX;  // buys all the coins allow
  std::function<void(const std::shared_ptr<Clip>& row)> update;    // the row's button, texts and state
};

// The tap level from which row i can be bought.
inline constexpr std::array<int, 7> _wazaUnlockLvs = {0, 2, 4, 6, 8, 10, 12};

// Coin price of the next level of row i at level lv: 4 × (lv + 2)² × B[i]. Rows outside 0..6 give NaN.
double getWazaPrice(int i, int lv);
// Power of skill i (1 to 6) at level lv as text, a + (lv − 1) × b in 32-bit integers; with
// isDiff the gain of the next level (b). Any other i gives "1".
std::string getWazaPower(int i, int lv, bool isDiff = false);
// Buy-button text of skill row i (1 to 6) at the given skill and tap levels.
std::string skillButtonText(int i, int level, int tapLv, bool isEnglish);

// The seven rows in the run's language. The texts read the save when asked, and
// the tap power through tapPow(n): the power at the stored tap level + n.
std::vector<SkillRecord> makeSkillTable(const LocalSave& save, bool isEnglish, std::function<double(int)> tapPow);

}  // namespace pikorin
