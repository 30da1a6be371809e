#pragma once

#include "NumerosAditivos.h"

#include <QString>
#include <QVariant>

#include <functional>

class ContextoGeracao;
class MotorGeracao;
class TabelaMemoria;

// The file a generator writes: its name (ArqXML), the layout dataset of TDMAplic2017 that holds its
// records, and the fields of its primary key (VarChavePrimaria, separated by ";"; empty: no key check).
struct ArquivoXML {
    QString nome;
    QString layout;
    QString chavePrimaria = {};
};

// One check of a file: its number in the file's log code ("EMPENHO.00002") and subject, its where-to-fix
// text, and how its entry differs between the form's log and the headless run's coded log.
struct Verificacao {
    int numero;
    const char16_t *assunto;
    const char16_t *resolver;                     // where-to-fix text of the form's log
    const char16_t *resolverCodificado = nullptr; // of the coded log, when it differs
    bool advertencia = false;                     // a warning, not an error
    bool linhaZeroCodificada = false;             // the coded entry points at row 0, not the query row
    const char16_t *codigoArquivo = nullptr;      // the file part of the code, when not the file's own
    bool advertenciaCodificada = false;           // a warning in the coded log, an error in the form's
    int digitosCodigo = 5; // digits of the number in the code ("DIVIDA_PUBLICA.0001": 4)
};

// The current row of a file's query while it becomes a record: its columns, its checks and the fields of
// the record, every value through the run's formatter. MotorGeracao::gerarArquivo hands it to the
// generator once per row.
class LinhaArquivo
{
  public:
    LinhaArquivo(MotorGeracao &m, TabelaMemoria &registros) : m_motor(m), m_registros(registros) {}

    MotorGeracao &motor() const { return m_motor; }
    ContextoGeracao &ctx() const;

    // ---- the query's row ----------------------------------------------------------------------------
    // A column as text ("" for null; dates as DD/MM/YYYY).
    QString coluna(const QString &nome) const;
    QVariant valorColuna(const QString &nome) const;
    bool nula(const QString &nome) const;
    // The row that log entries point at (1 for the first).
    int registro() const;
    // The query itself (CdsGeral), for what a row needs beyond its own columns.
    TabelaMemoria &consulta() const;

    // ---- checks ----------------------------------------------------------------------------------------
    // Logs the check for the row (MotorGeracao::registrar).
    void verificar(const Verificacao &v, const QString &descricao, const QString &descricaoCodificada = {},
                   const QString &resolver = {}) const;

    // ---- the record ------------------------------------------------------------------------------------
    // Appends an empty record; the setters below fill it. Returns its row in the layout dataset.
    int acrescentar();
    TabelaMemoria &registros() const { return m_registros; }
    // The row of the record being filled (-1 before the first acrescentar).
    int linhaRegistro() const { return m_registro; }
    void texto(const QString &campo, const QString &valor, int tamanho); // "S"
    void data(const QString &campo, const QString &valor);               // "D"
    void valor(const QString &campo, const QString &valor);              // "V"
    void definir(const QString &campo, const QVariant &valor);           // as it is (integers, nulls)
    // An integer field from a text: a whole number is set; an empty text leaves the field as it is; a text
    // that is no number is logged as an error of the row (MotorGeracao::inteiroOuErro, with resolver) and
    // leaves the field as it is.
    void inteiro(const QString &campo, const QString &valor, const QString &resolver = {});

  private:
    MotorGeracao &m_motor;
    TabelaMemoria &m_registros;
    int m_registro = -1;
};

// What a generator gives the file loop: its query (fixed text, values bound in order), asked for only once
// the file is wanted; an empty text runs no query and the file goes without rows.
using ConsultaArquivo = std::function<FragmentoSQL()>;
// Rows a generator works out itself from what its queries read, in place of one query's rows.
using LinhasArquivo = std::function<TabelaMemoria()>;
// Its checks and record for one row.
using RegistroDaLinha = std::function<void(LinhaArquivo &)>;
// What it does once every row is seen, before the file is closed (totals, checks of the whole file).
using FimDoArquivo = std::function<void(LinhaArquivo &)>;
