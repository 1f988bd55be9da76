#pragma once

#include <QComboBox>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "model/EnumText.h"
#include "model/ModelEnums.h"
#include "ui/Binding.h"

namespace pictova {

// A pop-up button choosing one of a list of cases through a binding; its
// label is hidden (the row's title names it) and serves as accessible name.
class InspectorChoicePicker : public QComboBox {
  Q_OBJECT

 public:
  // The fewest characters of a choice it shows before eliding it.
  static constexpr int minimumVisibleCharacters = 10;

  // `titles` are shown as given; `index` reads the chosen case's position and
  // `choose` writes the case at a position.
  InspectorChoicePicker(const std::string& label, const std::vector<std::string>& titles,
                        std::function<int()> index, std::function<void(int)> choose,
                        QWidget* parent = nullptr);

  // Shows the bound case after a change elsewhere.
  void refresh();

 private:
  std::function<int()> index_;
};

// A picker of every case of a model enumeration, in declaration order, titled
// by its display name.
template <typename Choice>
InspectorChoicePicker* enumChoicePicker(const std::string& label, Binding<Choice> binding) {
  const std::vector<Choice> cases = allCases<Choice>();
  std::vector<std::string> titles;
  for (Choice choice : cases) titles.push_back(displayName(choice));
  return new InspectorChoicePicker(
      label, titles,
      [cases, get = binding.get] {
        const auto found = std::find(cases.begin(), cases.end(), get());
        return found == cases.end() ? -1 : int(found - cases.begin());
      },
      [cases, set = binding.set](int index) { set(cases[std::size_t(index)]); });
}

}  // namespace pictova
