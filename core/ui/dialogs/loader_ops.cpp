// The loading overlay: one at a time, with a time-out on tween time and a close button.
#include <cmath>

#include "core/ui/dialogs/dialogs.h"
#include "core/ui/toolkit.h"

namespace pikorin {

namespace {

constexpr double kSpinStepSeconds = 0.1;
constexpr double kSpinStepDegrees = 45;

}  // namespace

std::shared_ptr<Clip> Dialogs::showLoader(double d0, DialogCall callBack, DialogCall callBack2,
                                           const std::string& txtStr) {
  endLoader();
  auto loader = ui_.library.make("MC_Loader");
  if (auto txt = loader->child<TextField>("_txt")) txt->setHtmlText(txtStr);  // centred where the art put it
  ui_.AD(ui_.rootMc, loader);
  _MC_Loader = loader;
  std::weak_ptr<Clip> weak = loader;
  if (auto spinner = loader->getChildByName("Spinner")) {
    std::weak_ptr<DisplayObject> weakSpinner = spinner;
    ui_.IT(spinner, {{"t", kSpinStepSeconds}}, -1, [weakSpinner] {
      if (auto s = weakSpinner.lock()) s->rotation = std::fmod(s->rotation + kSpinStepDegrees, 360);
    });
  }
  auto close = loader->getChildByName("BtnClose");
  auto removeClose = std::make_shared<std::function<void()>>();
  *removeClose = ui_.Btn(close, [this, removeClose, callBack2] {
    if (*removeClose) (*removeClose)();
    endLoader();
    if (callBack2) callBack2();
  }, true);
  // The time-out leaves _MC_Loader naming the overlay; the next endLoader or showLoader finds it
  // already gone.
  ui_.T(loader, {{"d", std::floor(std::max(0.0, d0))}, {"comp", TweenCall([this, weak, callBack] {
               if (callBack) callBack();
               if (auto l = weak.lock()) {
                 if (auto spinner = l->getChildByName("Spinner")) ui_.RT(spinner);
                 ui_.RM(l);
               }
             })}});
  return loader;
}

void Dialogs::endLoader() {
  if (!_MC_Loader) return;
  ui_.RT(_MC_Loader);
  if (auto spinner = _MC_Loader->getChildByName("Spinner")) ui_.RT(spinner);
  ui_.RM(_MC_Loader);
  _MC_Loader.reset();
}

}  // namespace pikorin
