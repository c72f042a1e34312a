#ifndef SPELLHIGHLIGHTING_H
#define SPELLHIGHLIGHTING_H

// The editing tests' small language (code, strings, "//" comments, the
// encodings "&a", "&o" and the ignored "&-") with code not spell checked and
// encoded characters written back by the given policy.

#include "editinghighlighting.h"
#include "orvikextendedattribute.h"

namespace SpellTest
{
class SpellHighlighting : public EditingTest::EditingHighlighting
{
public:
    explicit SpellHighlighting(int insertionPolicy = 2)
    {
        HlTest::Builder b(get());
        b.bag(QStringLiteral("def"))->encodingInsertionPolicy = insertionPolicy;
        const char *names[] = {"Code", "String", "Comment"};
        for (int i = 0; i < 3; ++i) {
            ZazodExtendedAttribute::Ptr attribute(new ZazodExtendedAttribute(QString::fromLatin1(names[i]), 0));
            attribute->setPerformSpellchecking(i != 0);
            b.d->itemDataAttributes.append(attribute);
        }
    }
};
}

#endif
