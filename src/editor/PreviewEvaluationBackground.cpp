/*
 * Turns a background choice into one grey level; a higher percentage in the label is darker, 75%
 * giving 64.
 */
#include "editor/PreviewEvaluationBackground.h"

namespace pictova {

int grayLevel(PreviewEvaluationBackground background) {
  switch (background) {
    case PreviewEvaluationBackground::workspace:
      return 30;
    case PreviewEvaluationBackground::gray50:
      return 128;
    case PreviewEvaluationBackground::gray75:
      return 64;
  }
  return 30;
}

}  // namespace pictova
