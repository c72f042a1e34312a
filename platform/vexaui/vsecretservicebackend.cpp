// glib names a struct member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <libsecret/secret.h>
#pragma pop_macro("signals")

#include "vsecretservicebackend.h"

#include <QByteArray>
#include <QList>

#include <cstring>

namespace
{
// Items are matched by schema name as well as by attributes (SECRET_SCHEMA_NONE), so renaming the
// schema or an attribute would put stored items out of reach. The null name ends the attribute
// list.
const SecretSchema *passwordSchema()
{
    static const SecretSchema schema = {"org.vexa.VWallet.Password",
                                        SECRET_SCHEMA_NONE,
                                        {
                                            {"vwallet-store", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {"vwallet-folder", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {"vwallet-key", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
                                        },
                                        0,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr};
    return &schema;
}

// The attributes as a hash table for libsecret; the strings live in keep.
GHashTable *toHash(const VWallet::WalletBackend::Attributes &attributes, QList<QByteArray> &keep)
{
    // The table has no free functions and only borrows its strings, so keep must outlive it.
    GHashTable *hash = g_hash_table_new(g_str_hash, g_str_equal);
    for (auto it = attributes.constBegin(); it != attributes.constEnd(); ++it) {
        // Each attribute adds two arrays: after the first, keep[0] is the key and keep[1], the
        // last, its value. When keep grows, the character data stays where it is on the heap, so
        // pointers already in the table hold.
        keep << it.key().toUtf8() << it.value().toUtf8();
        g_hash_table_insert(hash, const_cast<char *>(keep[keep.size() - 2].constData()),
                            const_cast<char *>(keep.last().constData()));
    }
    return hash;
}

// Takes null too, so callers pass their error on without checking whether the call failed.
void dropError(GError *error)
{
    // The message may name the item, never its secret; it is not shown.
    if (error) {
        g_error_free(error);
    }
}
}

namespace VWallet
{
// Needs a session with the service and then a collection behind the default alias. An alias
// without a collection also gives null, with no error set.
bool SecretServiceBackend::isAvailable()
{
    GError *error = nullptr;
    SecretService *service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    if (!service) {
        dropError(error);
        return false;
    }
    // A service that answers but keeps its default collection locked cannot
    // take or give passwords without a prompt of its own.
    SecretCollection *collection = secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT,
                                                                    SECRET_COLLECTION_NONE, nullptr, &error);
    g_object_unref(service);
    if (!collection) {
        dropError(error);
        return false;
    }
    g_object_unref(collection);
    return true;
}

bool SecretServiceBackend::store(const Attributes &attributes, const QString &label, const QString &secret)
{
    QList<QByteArray> keep;
    GHashTable *hash = toHash(attributes, keep);
    QByteArray password = secret.toUtf8();
    GError *error = nullptr;
    const gboolean ok = secret_password_storev_sync(passwordSchema(), hash, SECRET_COLLECTION_DEFAULT,
                                                    label.toUtf8().constData(), password.constData(), nullptr, &error);
    // Wipes this function's UTF-8 copy of the secret before its memory is released; the caller's
    // QString is not touched.
    password.fill('\0');
    g_hash_table_unref(hash);
    dropError(error);
    return ok;
}

// False covers both no match and a failed call, and *secret is then left as it was. A null secret
// only asks whether a password can be read.
bool SecretServiceBackend::lookup(const Attributes &attributes, QString *secret)
{
    QList<QByteArray> keep;
    GHashTable *hash = toHash(attributes, keep);
    GError *error = nullptr;
    gchar *password = secret_password_lookupv_sync(passwordSchema(), hash, nullptr, &error);
    g_hash_table_unref(hash);
    dropError(error);
    if (!password) {
        return false;
    }
    if (secret) {
        *secret = QString::fromUtf8(password);
    }
    // libsecret's own free function clears the password from memory, which g_free() would not do.
    secret_password_free(password);
    return true;
}

bool SecretServiceBackend::contains(const Attributes &attributes)
{
    QList<QByteArray> keep;
    GHashTable *hash = toHash(attributes, keep);
    GError *error = nullptr;
    // SECRET_SEARCH_NONE neither unlocks items nor loads their secrets, so this asks only for a
    // match. A failed search gives null as well and counts as not found.
    GList *items = secret_password_searchv_sync(passwordSchema(), hash, SECRET_SEARCH_NONE, nullptr, &error);
    g_hash_table_unref(hash);
    dropError(error);
    const bool found = items != nullptr;
    g_list_free_full(items, g_object_unref);
    return found;
}

bool SecretServiceBackend::remove(const Attributes &attributes)
{
    QList<QByteArray> keep;
    GHashTable *hash = toHash(attributes, keep);
    GError *error = nullptr;
    secret_password_clearv_sync(passwordSchema(), hash, nullptr, &error);
    g_hash_table_unref(hash);
    // Success is judged by the error, not by the call's return value, which tells whether
    // something was deleted. Removing an entry that does not exist therefore returns true.
    const bool ok = error == nullptr;
    dropError(error);
    return ok;
}
}
