#pragma once

#include "DescricaoRelatorio.h"
#include "TabelaMemoria.h"

#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>

// A signature block as the signatory file keeps it: what prints and the role type last chosen for it.
struct AssinaturaGravada {
    BlocoAssinatura bloco;
    int tipo = 0; // index in AssinaturasRelatorio::papeis()
};

// The signature blocks of one entity ("0" for the consolidated report): left, centre, right.
struct RegistroAssinatura {
    QString codigo;
    std::array<AssinaturaGravada, 3> blocos;
};

// A role the blocks can be filled from: its text in the drop-down list and the suffix of the entity
// register's columns (NOME_, CARGO_, CPF_ + suffix). Index 0 is the blank entry, which restores the block.
struct PapelAssinatura {
    QString texto;
    QString sufixo;
};

// The report signatories: one record per entity in ASSINATURA_RELATORIO.XML of the data folder, a packet in
// the binary form read and written whole. A missing file is created empty; a file that cannot be read is
// an error and is never replaced, so that the blocks somebody defined are not lost.
class AssinaturasRelatorio
{
  public:
    static inline const QString NOME_ARQUIVO = QStringLiteral("ASSINATURA_RELATORIO.XML");
    // The three positions, in the order of the blocks: the suffix of the file's fields.
    static inline const std::array<QString, 3> POSICOES = {
        QStringLiteral("ESQUERDA"), QStringLiteral("CENTRO"), QStringLiteral("DIREITA")};

    // The file of the data folder (CaminhoDB("D")), or another one.
    AssinaturasRelatorio();
    explicit AssinaturasRelatorio(QString arquivo);

    // The file on disk (separators mapped, found without regard to case).
    QString arquivo() const;

    // Reads the file, creating it empty when it is missing. Throws ErroAplicacao when it cannot be read or
    // created; the file is then left as it was.
    void abrir();
    // The record of the entity code (normalised first); nothing when it has none. Needs abrir().
    std::optional<RegistroAssinatura> registro(const QString &codigo) const;
    // Stores the record (one per code: an existing one is replaced) and writes the whole file, reading it
    // first when abrir() has not run. Throws
    // ErroAplicacao when it cannot be written; the file keeps its previous contents.
    void gravar(const RegistroAssinatura &r);
    const TabelaMemoria &tabela() const { return m_tabela; }

    // An entity code as the records keep it: digits only, the last four, without leading zeros; "" is "0".
    static QString normalizarCodigo(const QString &codigo);
    // The role list of every block: blank, AUTORIDADE, CONTADOR, TESOUREIRO, AUTORIZADOR DE DESPESA,
    // SECRETÁRIO DE FINANÇAS.
    static const QList<PapelAssinatura> &papeis();
    // The block of the role (index in papeis(), not 0) from the entity register; nothing when the register
    // has no row for the code. The code is bound, never written into the statement. A register without a
    // role column for the role prints the role's own text (the accountant's role is not kept there).
    static std::optional<BlocoAssinatura> doCadastro(const QSqlDatabase &banco, const QString &codigo,
                                                     int papel);

    // The fields of the file, in their order.
    static QList<DefCampo> campos();

  private:
    QString m_arquivo;
    TabelaMemoria m_tabela;
    bool m_aberto = false;
};

// The check before an annex prints: the entity's record, or, when it has none, the question whether to
// define the blocks now. False only when the user answers Yes (the caller then opens the signatories
// dialog instead of printing). registro receives the entity's record (nothing when it has none).
bool VerificaAssinatura(AssinaturasRelatorio &assinaturas, const QString &codigo,
                        std::optional<RegistroAssinatura> &registro);
