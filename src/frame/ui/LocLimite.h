#pragma once

#include "DialogoSelecao.h"

// Pick of a procurement value limit of table LIMLIC; after Ok the caller reads COD of the current row.
// The amounts are shown as "###,###,##0.00".
class TFrmLocLimite : public DialogoSelecao
{
    Q_OBJECT

  public:
    explicit TFrmLocLimite(QWidget *parent = nullptr);

    static inline const QString SQL_PADRAO = QStringLiteral("SELECT * FROM LIMLIC");
    static const QStringList &camposValor();

    TabelaMemoria &CdsLocLimite() { return tabela(); }

    // Fills the list from LIMLIC. Throws ErroBanco when the database refuses it.
    void abrir(const QString &sql = SQL_PADRAO, const QVariantList &parametros = {});
};
