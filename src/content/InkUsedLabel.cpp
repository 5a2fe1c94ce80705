/*
 * Writes the used and total ink each time the label is enabled, or clears the text when there is
 * no controller or no positive limit.
 */
#include "content/InkUsedLabel.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "lines/InkController.h"

namespace inkfuse {

void InkUsedLabel::OnEnable() {
    if (!text) return;
    InkController* ink = FindFirst<InkController>();
    if (!ink || ink->inkLimit <= 0) {
        text->text = "";
        return;
    }
    // Counts are shown as their integer part.
    const int used = static_cast<int>(ink->inkLimit - ink->inkValue);
    // A limit of 100 with 37.4 left gives 62.6, shown as "62 / 100".
    text->text = "Ink used  " + std::to_string(used) + " / " + std::to_string(static_cast<int>(ink->inkLimit));
}

}  // namespace inkfuse
