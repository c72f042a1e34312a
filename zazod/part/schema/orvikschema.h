#ifndef ORVIKSCHEMA_H
#define ORVIKSCHEMA_H

// One colour schema as the store lists it: its raw name (the name of its
// group, under which everything stores and finds it) and whether it was
// shipped with the component. A plain value.

#include <QString>

class ZazodSchema
{
public:
    QString rawName;
    // 0 for a schema a user made; positive for a shipped one, and the larger
    // the number the earlier it lists.
    int shippedDefaultSchema = 0;

    // The name to show: a shipped schema's translated in the context
    // "Color Schema", a user's as it stands.
    QString translatedName() const;
};

// The order of the store's list: shipped schemas before user ones, the
// larger number first, then the locale's order of the translated names.
bool schemasCompare(const ZazodSchema &a, const ZazodSchema &b);

#endif
