#pragma once

#include "DialogoSelecao.h"

// Pick of an entity of TABEMPRESA; after Ok the caller reads EMPRESA of the current row.
class TFrmLocEmpresa : public DialogoSelecao
{
    Q_OBJECT

  public:
    explicit TFrmLocEmpresa(QWidget *parent = nullptr);

    static inline const QString SQL_PADRAO =
        QStringLiteral("SELECT EMPRESA,NOME FROM TABEMPRESA ORDER BY EMPRESA");

    TabelaMemoria &CdsLocEmpresa() { return tabela(); }

    // Fills the list with the command (the entities by code unless the caller has another). Throws
    // ErroBanco when the database refuses it.
    void abrir(const QString &sql = SQL_PADRAO, const QVariantList &parametros = {});
};
