#include "app/Module1.h"

namespace lanewise::Module1 {

bool ch(QString& text, int position, const QString& replacement) {
    if (position < 1 || position > text.size()) {
        return false;
    }
    text = text.left(position - 1) + replacement + text.mid(position);
    return true;
}

}  // namespace lanewise::Module1
