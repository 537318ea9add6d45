#include "platform/drawing.h"

#include <QStringList>

namespace tovmira {

QStringList Drawing::Texts() const {
    QStringList texts;
    for (const drawing::Shape& shape : shapes)
        if (const auto* text = std::get_if<drawing::Text>(&shape)) texts.append(text->text);
    return texts;
}

}  // namespace tovmira
