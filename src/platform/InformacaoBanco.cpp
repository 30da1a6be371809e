#include "InformacaoBanco.h"

#include <QSqlDriver>
#include <QVariant>

#include <ibase.h>

namespace InformacaoBanco
{

namespace
{

// The value of one item of isc_database_info on an open QIBASE connection: the answer is the item, its
// length in two bytes and the value (up to 8 bytes), then isc_info_end.
std::optional<qint64> item(const QSqlDatabase &db, char pedido)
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

    const char itens[] = {pedido, isc_info_end};
    char resposta[32] = {};
    ISC_STATUS_ARRAY status;
    if (isc_database_info(status, &banco, short(sizeof itens), itens, short(sizeof resposta), resposta))
        return std::nullopt;
    if (resposta[0] != pedido)
        return std::nullopt;
    const short tamanho = short(isc_vax_integer(resposta + 1, 2));
    if (tamanho < 1 || tamanho > 8)
        return std::nullopt;
    return isc_portable_integer(reinterpret_cast<const ISC_UCHAR *>(resposta + 3), tamanho);
}

} // namespace

std::optional<bool> somenteLeitura(const QSqlDatabase &db)
{
    const std::optional<qint64> v = item(db, isc_info_db_read_only);
    return v ? std::optional<bool>(*v != 0) : std::nullopt;
}

std::optional<qint64> numeroAnexo(const QSqlDatabase &db)
{
    return item(db, isc_info_attachment_id);
}

} // namespace InformacaoBanco
