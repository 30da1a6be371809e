#include "InformacaoBanco.h"

#include <QSqlDriver>
#include <QVariant>

#include <ibase.h>

namespace InformacaoBanco
{

std::optional<bool> somenteLeitura(const QSqlDatabase &db)
{
    const QSqlDriver *driver = db.driver();
    if (!db.isOpen() || !driver || driver->dbmsType() != QSqlDriver::Interbase)
        return std::nullopt;
    const QVariant h = driver->handle();
    if (!h.isValid() || h.metaType().sizeOf() != int(sizeof(isc_db_handle)))
        return std::nullopt;
    isc_db_handle banco = *static_cast<const isc_db_handle *>(h.constData());
    if (!banco)
        return std::nullopt;

    // The answer is the item, its length in two bytes and the value (0 or 1), then isc_info_end.
    const char pedido[] = {isc_info_db_read_only, isc_info_end};
    char resposta[16] = {};
    ISC_STATUS_ARRAY status;
    if (isc_database_info(status, &banco, short(sizeof pedido), pedido, short(sizeof resposta), resposta))
        return std::nullopt;
    if (resposta[0] != isc_info_db_read_only)
        return std::nullopt;
    const short tamanho = short(isc_vax_integer(resposta + 1, 2));
    if (tamanho < 1 || tamanho > 4)
        return std::nullopt;
    return isc_vax_integer(resposta + 3, tamanho) != 0;
}

} // namespace InformacaoBanco
