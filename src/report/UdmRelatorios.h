#pragma once

#include "LayoutRelatorio.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

class TDM;

// A stored variant of a report's design (a row of RB_RELATORIOS).
struct LayoutGravado {
    int codigo = 0;
    QString nome;
    QDateTime modificado;
    bool padrao = false;
    bool entregue = false; // delivered with the system (CHAVE_VANTREL): it may be copied, never changed
    QByteArray layout;
};

// A report as the store knows it: the name of its component in the form that prints it ("RelAnexoXVIII")
// and what it prints, whose design the store's variants replace.
struct RelatorioComponente {
    QString nome;
    DescricaoRelatorio descricao;
};

// The store of report designs: named variants of each report's design kept in RB_RELATORIOS, by the name of
// the form and of the report that print it (both in upper case); the variant marked PADRAO 'S' replaces the
// report's own design, which is the default while no variant is marked. Layout files (".RTM", the stored
// form of LayoutRelatorio) are read from and written to CaminhoDB("RTM"). Every write runs in one
// transaction of the data module's connection, with its values bound.
class TdmRelatorios
{
  public:
    explicit TdmRelatorios(TDM &dm) : m_dm(dm) {}

    // The default variant of the form's report set on the description; false (the description keeps its
    // own design) when there is none or its bytes are not a design.
    bool CarregarLayoutPadrao(const QString &formulario, const QString &componente, DescricaoRelatorio &d);
    // CaminhoDB("RTM") + arquivo becomes the new default variant of the report, named after the file, and
    // the file is renamed "_IMPORTADO_" + arquivo. A missing file does nothing (false). Throws
    // ErroAplicacao for a file that is not a design (nothing is stored) and ErroBanco when the database
    // refuses the save (rolled back).
    bool ImportarArquivoLayout(const QString &formulario, const QString &arquivo, const QString &componente);

    // The variants of the form's report, by name.
    QList<LayoutGravado> listar(const QString &formulario, const QString &componente);
    // A new variant (not the default) with the design given; returns its key.
    int incluir(const QString &formulario, const QString &componente, const QString &nome,
                const LayoutRelatorio &layout);
    // The variant's design written to a file, replaced whole. Throws ErroAplicacao when the variant does not
    // exist or the file cannot be written.
    void exportar(int codigo, const QString &arquivo);
    // A design file read as a new variant (not the default). Throws ErroAplicacao when the file cannot be
    // read or is not a design.
    int importar(const QString &formulario, const QString &componente, const QString &nome,
                 const QString &arquivo);
    // Makes the variant the only default of its report; codigo 0 goes back to the report's own design.
    void definirPadrao(const QString &formulario, const QString &componente, int codigo);
    // A new variant (not the default) with the design of another one; returns its key. Throws ErroAplicacao
    // when that one does not exist or the name is blank.
    int copiar(const QString &formulario, const QString &componente, int codigo, const QString &nome);
    // What a variant's rename, change of design and deletion do to its row; false when the row does not
    // exist or was delivered with the system (CHAVE_VANTREL), which is never changed. A blank name throws
    // ErroAplicacao.
    bool renomear(int codigo, const QString &nome);
    bool alterar(int codigo, const LayoutRelatorio &layout);
    bool excluir(int codigo);

    // The layout manager (TFRelatorio) over the variants of a form's report. With a file name, the
    // report's current design is first saved as the scratch copy RELTMP_ + arquivo in the folder TMP of
    // CaminhoDB("RTM") (created when missing, replaced whole) and read back into the original report,
    // which so keeps the design the report had before. The manager is shown modally; the report keeps
    // the design it last loaded. Throws ErroAplicacao when the scratch copy cannot be written.
    void AbrirGerenciadorLayout(const QString &formulario, const QString &arquivo,
                                RelatorioComponente &original, RelatorioComponente &relatorio);
    // The screen of the manager (the screens' layer sets it; nothing is shown without one): the store, the
    // form's name in upper case, the file name and both reports.
    std::function<void(TdmRelatorios &, const QString &, const QString &, RelatorioComponente &,
                       RelatorioComponente &)>
        mostrarGerenciador;
    // Where AbrirGerenciadorLayout keeps the scratch copy of a file name.
    static QString copiaDeTrabalho(const QString &arquivo);

    // The date and time as the store keeps them (days since 30/12/1899, the fraction is the time of day).
    static double dataHoraGravada(const QDateTime &momento);
    static QDateTime dataHoraLida(double valor);

  private:
    // An UPDATE or DELETE of one variant that was not delivered: the statement up to its WHERE, the values
    // of its "?" and the key last. True when the row changed.
    bool mudarVariante(const QString &sql, const QVariantList &valores);
    int inserir(const QString &formulario, const QString &componente, const QString &nome,
                const QByteArray &layout, bool padrao);

    TDM &m_dm;
};
