// The command JSON: any record decodes into a sale or a statement list, or is refused
// with the command's own text, and a decoded sale passes or fails the sale limits.
#include "FuzzSupport.h"

#include "core/Failure.h"
#include "core/domain/LimitesVenda.h"
#include "core/host/CommandArgs.h"

#include <QtCore/QJsonDocument>

using namespace pdv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!doc.isObject())
        return 0;
    const QJsonObject args = doc.object();
    try {
        const VendaInput venda = decodeVendaInput(JsonArgs::root(QStringLiteral("registrar_venda"), args));
        conferirLimitesVenda(venda);
    } catch (const BareError &) {
    }
    try {
        for (const SqlStmt &s : decodeStatements(JsonArgs::root(QStringLiteral("executar_transacao"), args)))
            PDV_FUZZ_CHECK(!s.sql.isNull(), QString());
    } catch (const BareError &) {
    }
    return 0;
}
