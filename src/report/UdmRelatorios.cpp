/*
 * Keeps named report designs as rows of RB_RELATORIOS and moves them between the table, layout
 * files and a report's description. Reads go through ProvedorDados::consultar; new rows pass
 * through inserir, changes to a single existing row through mudarVariante, and the choice of
 * default through definirPadrao. Each of those three opens a TransacaoGravacao, runs its SQL and
 * must get through confirmar, with a failure turned into an exception. Bytes that come from a file
 * are parsed with LayoutRelatorio::ler before they are stored. Form and component names are put in
 * upper case before they are bound, so callers may pass them in either case.
 */
#include "UdmRelatorios.h"

#include "BaseDados.h"
#include "CaminhoDB.h"
#include "ErroAplicacao.h"
#include "Excecoes.h"
#include "FuncoesSQL.h"
#include "ProvedorDados.h"
#include "SistemaArquivos.h"
#include "TransacaoGravacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace
{

const QDateTime ORIGEM(QDate(1899, 12, 30), QTime(0, 0));

// Does not return: the error text kept by the data module becomes an ErroBanco. It serves both a
// transaction that did not start and a commit that was refused.
void falhaTransacao(TDM &dm)
{
    throw ErroBanco(dm.ultimoErroTransacao());
}

const QString NOME_INVALIDO = QStringLiteral("Nome de Relatório Inválido");

} // namespace

// Milliseconds since the origin divided by those of a day: a moment 2 days and 18 hours after it
// gives 237600000 / 86400000 = 2.75.
double TdmRelatorios::dataHoraGravada(const QDateTime &momento)
{
    return double(ORIGEM.msecsTo(momento)) / 86400000.0;
}

// The half millisecond rounds to the nearest one, because the cast to qint64 cuts toward zero and
// a fraction of a day is seldom exact in a double. It takes the sign of the value so that moments
// before the origin round alike: -0.25 gives -21600000.5, cut to -21600000.
QDateTime TdmRelatorios::dataHoraLida(double valor)
{
    return ORIGEM.addMSecs(qint64(valor * 86400000.0 + (valor >= 0 ? 0.5 : -0.5)));
}

// CODIGO settles the order of variants that share a name, so the list does not shuffle between two
// calls.
QList<LayoutGravado> TdmRelatorios::listar(const QString &formulario, const QString &componente)
{
    const TabelaMemoria t = ProvedorDados::consultar(
        m_dm.Conexao(),
        QStringLiteral("SELECT CODIGO, NOME, MODIFICADO, PADRAO, CHAVE_VANTREL, LAYOUT FROM RB_RELATORIOS "
                       "WHERE PASTA = 0 AND FORMULARIO = ? AND COMPONENTE = ? ORDER BY NOME, CODIGO"),
        {formulario.toUpper(), componente.toUpper()});
    QList<LayoutGravado> r;
    for (int i = 0; i < t.quantidade(); ++i) {
        LayoutGravado l;
        l.codigo = int(t.inteiro(i, QStringLiteral("CODIGO")));
        l.nome = t.texto(i, QStringLiteral("NOME"));
        l.modificado = dataHoraLida(t.valor(i, QStringLiteral("MODIFICADO")).toDouble());
        l.padrao = t.texto(i, QStringLiteral("PADRAO")) == QLatin1String("S");
        // The same null test as in the WHERE of mudarVariante, so the screen and the store agree
        // on which rows are locked.
        l.entregue = !t.valor(i, QStringLiteral("CHAVE_VANTREL")).isNull();
        l.layout = t.valor(i, QStringLiteral("LAYOUT")).toByteArray();
        r.append(l);
    }
    return r;
}

// Takes the first variant marked as default whose bytes can be read. One that cannot be read is
// passed over and the search goes on; the description is touched only once a layout has been
// parsed.
bool TdmRelatorios::CarregarLayoutPadrao(const QString &formulario, const QString &componente,
                                         DescricaoRelatorio &d)
{
    for (const LayoutGravado &l : listar(formulario, componente)) {
        if (!l.padrao)
            continue;
        if (const auto layout = LayoutRelatorio::ler(l.layout)) {
            layout->aplicar(d);
            return true;
        }
    }
    return false;
}

// Shared by incluir, importar, copiar and ImportarArquivoLayout. The bytes are stored as given, so
// checking that they are a layout is up to the caller. A blank name is refused before the
// transaction opens.
int TdmRelatorios::inserir(const QString &formulario, const QString &componente, const QString &nome,
                           const QByteArray &layout, bool padrao)
{
    if (nome.trimmed().isEmpty())
        throw ErroAplicacao(NOME_INVALIDO);
    TransacaoGravacao t(m_dm);
    if (!t.ativa())
        falhaTransacao(m_dm);
    // Unmarking the old default shares the transaction with the insert, so a failed insert does
    // not leave the report without its default.
    if (padrao)
        ExecutaSQLOuFalha(
            QStringLiteral("UPDATE RB_RELATORIOS SET PADRAO = 'N' WHERE PASTA = 0 AND FORMULARIO = ? "
                           "AND COMPONENTE = ?"),
            {formulario.toUpper(), componente.toUpper()});
    // CODIGO is sent as 0, and the key the row really got comes back through RETURNING. The name
    // is cut to 60 characters without notice.
    QSqlQuery q = ExecutaSQLOuFalha(
        QStringLiteral(
            "INSERT INTO RB_RELATORIOS (PASTA, CODIGO, NOME, TIPO, MODIFICADO, LAYOUT, FORMULARIO, "
            "PADRAO, COMPONENTE) VALUES (0, 0, ?, 1, ?, ?, ?, ?, ?) RETURNING CODIGO"),
        {nome.left(60), dataHoraGravada(QDateTime::currentDateTime()), layout, formulario.toUpper(),
         padrao ? QStringLiteral("S") : QStringLiteral("N"), componente.toUpper()});
    const int codigo = q.next() ? q.value(0).toInt() : 0;
    q.finish();
    if (!t.confirmar())
        falhaTransacao(m_dm);
    return codigo;
}

int TdmRelatorios::incluir(const QString &formulario, const QString &componente, const QString &nome,
                           const LayoutRelatorio &layout)
{
    return inserir(formulario, componente, nome, layout.gravar(), false);
}

// The file is renamed only after inserir has committed: when the save throws, it is still there
// under its own name for another try. Once renamed, the next call no longer finds it and returns
// false.
bool TdmRelatorios::ImportarArquivoLayout(const QString &formulario, const QString &arquivo,
                                          const QString &componente)
{
    const QString pasta = CaminhoDB(QStringLiteral("RTM"));
    const QString caminho = SistemaArquivos::caminhoReal(pasta + arquivo);
    if (!SistemaArquivos::existeArquivo(caminho))
        return false;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroAplicacao(
            QStringLiteral("Não foi possível ler o arquivo \"%1\".\r%2").arg(caminho, f.errorString()));
    const QByteArray bytes = f.readAll();
    // Closed before the rename below, since Windows does not rename a file that Qt still holds
    // open.
    f.close();
    if (!LayoutRelatorio::ler(bytes))
        throw ErroAplicacao(QStringLiteral("O arquivo \"%1\" não é um layout de relatório.").arg(caminho));
    inserir(formulario, componente, arquivo, bytes, true);
    const QString importado = SistemaArquivos::caminhoReal(pasta + QStringLiteral("_IMPORTADO_") + arquivo);
    // A file imported before under the same name gives way to this one.
    QFile::remove(importado);
    // QFile::rename does not overwrite an existing file, so the older one has to be gone by now.
    QFile::rename(caminho, importado);
    return true;
}

// The stored bytes go out unchanged, in the same form that importar reads. The row is found by its
// key alone, so delivered variants can be exported too.
void TdmRelatorios::exportar(int codigo, const QString &arquivo)
{
    const TabelaMemoria t = ProvedorDados::consultar(
        m_dm.Conexao(), QStringLiteral("SELECT LAYOUT FROM RB_RELATORIOS WHERE CODIGO = ?"), {codigo});
    if (t.vazia())
        throw ErroAplicacao(QStringLiteral("Selecione um Relatório"));
    QString erro;
    if (!SistemaArquivos::gravarArquivoInteiro(arquivo, t.valor(0, QStringLiteral("LAYOUT")).toByteArray(),
                                               &erro))
        throw ErroAplicacao(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\".\r%2").arg(arquivo, erro));
}

// The file is read and parsed before inserir opens its transaction, so a bad file never reaches
// the database.
int TdmRelatorios::importar(const QString &formulario, const QString &componente, const QString &nome,
                            const QString &arquivo)
{
    QFile f(SistemaArquivos::caminhoReal(arquivo));
    if (!f.open(QIODevice::ReadOnly))
        throw ErroAplicacao(
            QStringLiteral("Não foi possível ler o arquivo \"%1\".\r%2").arg(arquivo, f.errorString()));
    const QByteArray bytes = f.readAll();
    if (!LayoutRelatorio::ler(bytes))
        throw ErroAplicacao(QStringLiteral("O arquivo \"%1\" não é um layout de relatório.").arg(arquivo));
    return inserir(formulario, componente, nome, bytes, false);
}

// One UPDATE rewrites PADRAO on all variants of the report, which leaves at most one marked: with
// keys 4, 7 and 9 and codigo 7 they become N, S, N. A codigo that matches none of them leaves them
// all N. Delivered variants take part as well, since only the mark changes.
void TdmRelatorios::definirPadrao(const QString &formulario, const QString &componente, int codigo)
{
    TransacaoGravacao t(m_dm);
    if (!t.ativa())
        falhaTransacao(m_dm);
    QSqlQuery q = ExecutaSQLOuFalha(
        QStringLiteral("UPDATE RB_RELATORIOS SET PADRAO = CASE WHEN CODIGO = ? THEN 'S' ELSE 'N' END "
                       "WHERE PASTA = 0 AND FORMULARIO = ? AND COMPONENTE = ?"),
        {codigo, formulario.toUpper(), componente.toUpper()});
    q.finish();
    if (!t.confirmar())
        falhaTransacao(m_dm);
}

// The source is found by its key alone; formulario and componente say where the copy goes and do
// not restrict where it comes from.
int TdmRelatorios::copiar(const QString &formulario, const QString &componente, int codigo,
                          const QString &nome)
{
    const TabelaMemoria t = ProvedorDados::consultar(
        m_dm.Conexao(), QStringLiteral("SELECT LAYOUT FROM RB_RELATORIOS WHERE CODIGO = ?"), {codigo});
    if (t.vazia())
        throw ErroAplicacao(QStringLiteral("Selecione um Relatório"));
    return inserir(formulario, componente, nome, t.valor(0, QStringLiteral("LAYOUT")).toByteArray(), false);
}

// A key that does not exist and a delivered variant look the same here: no row matches, nothing is
// thrown and the transaction is still committed.
bool TdmRelatorios::mudarVariante(const QString &sql, const QVariantList &valores)
{
    TransacaoGravacao t(m_dm);
    if (!t.ativa())
        falhaTransacao(m_dm);
    // A delivered variant is never touched, whatever the screen let through.
    QSqlQuery q =
        ExecutaSQLOuFalha(sql + QStringLiteral(" WHERE CODIGO = ? AND CHAVE_VANTREL IS NULL"), valores);
    // Read before finish, because numRowsAffected gives -1 once the query is inactive.
    const bool mudou = q.numRowsAffected() > 0;
    q.finish();
    if (!t.confirmar())
        falhaTransacao(m_dm);
    return mudou;
}

// MODIFICADO is renewed too, so the list shows the time of the rename.
bool TdmRelatorios::renomear(int codigo, const QString &nome)
{
    if (nome.trimmed().isEmpty())
        throw ErroAplicacao(NOME_INVALIDO);
    return mudarVariante(QStringLiteral("UPDATE RB_RELATORIOS SET NOME = ?, MODIFICADO = ?"),
                         {nome.left(60), dataHoraGravada(QDateTime::currentDateTime()), codigo});
}

bool TdmRelatorios::alterar(int codigo, const LayoutRelatorio &layout)
{
    return mudarVariante(QStringLiteral("UPDATE RB_RELATORIOS SET LAYOUT = ?, MODIFICADO = ?"),
                         {layout.gravar(), dataHoraGravada(QDateTime::currentDateTime()), codigo});
}

bool TdmRelatorios::excluir(int codigo)
{
    return mudarVariante(QStringLiteral("DELETE FROM RB_RELATORIOS"), {codigo});
}

QString TdmRelatorios::copiaDeTrabalho(const QString &arquivo)
{
    // Only the file's own name: the copy stays in the scratch folder whatever the caller passes.
    const QString pasta = SistemaArquivos::caminhoReal(SistemaArquivos::juntar(
        SistemaArquivos::caminhoReal(CaminhoDB(QStringLiteral("RTM"))), QStringLiteral("TMP")));
    // A name such as "sub/A.RTM" gives RELTMP_A.RTM.
    return SistemaArquivos::juntar(pasta, QStringLiteral("RELTMP_") + QFileInfo(arquivo).fileName());
}

// The trip through the scratch file gives original the current design of relatorio, which the
// manager then goes on changing. It has to happen before the screen opens. Without a file name,
// original stays as the caller filled it.
void TdmRelatorios::AbrirGerenciadorLayout(const QString &formulario, const QString &arquivo,
                                           RelatorioComponente &original, RelatorioComponente &relatorio)
{
    if (!arquivo.isEmpty()) {
        const QString copia = copiaDeTrabalho(arquivo);
        QDir().mkpath(QFileInfo(copia).absolutePath());
        QString erro;
        if (!SistemaArquivos::gravarArquivoInteiro(
                copia, LayoutRelatorio::daDescricao(relatorio.descricao).gravar(), &erro))
            throw ErroAplicacao(
                QStringLiteral("Não foi possível gravar o arquivo \"%1\".\r%2").arg(copia, erro));
        QFile f(copia);
        // Stays empty both when the file does not open and when its content is not a layout, so
        // one test covers the two.
        std::optional<LayoutRelatorio> lido;
        if (f.open(QIODevice::ReadOnly))
            lido = LayoutRelatorio::ler(f.readAll());
        if (!lido)
            throw ErroAplicacao(QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(copia));
        lido->aplicar(original.descricao);
    }
    // Calling an empty std::function would throw std::bad_function_call.
    if (mostrarGerenciador)
        mostrarGerenciador(*this, formulario.toUpper(), arquivo, original, relatorio);
}
