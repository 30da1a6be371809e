#include "Orgaos.h"

#include "CodigosAplic.h"
#include "CodigosOrcamento.h"
#include "ContextoGeracao.h"
#include "DadosAplic2017.h"
#include "Funcoes.h"
#include "MotorGeracao.h"
#include "ProvedorDados.h"
#include "RegistroGeradores.h"
#include "TabelaMemoria.h"

#include <QHash>
#include <QSet>
#include <QVariant>

using CodigosOrcamento::vazio;
using namespace TiposRet;

namespace
{

const QString RESOLVER_DESPESA =
    QStringLiteral("Módulo Contas > Cadastros Auxiliares > 1 - Tabela da Despesa");

// Organs of the legislative and executive courts' types 24 and 27 belong to another account for entities
// of type 1; an organ without type stays.
QString filtroTipoOrgao(MotorGeracao &m)
{
    return m.tipoEntidade() == QLatin1String("1")
               ? QStringLiteral("  and ((B.CODAUDESP IS NULL) OR (B.CODAUDESP NOT IN ('24','27'))) ")
               : QString();
}

// The monthly load's allocation lines (A, of DESDIS) opened outside the budget with a movement in the month:
// the organs and units the budget did not have.
FragmentoSQL fichasNovasDoMes(const ContextoGeracao &c)
{
    return {QStringLiteral("  AND A.DOTAC = 0 "
                           "  AND A.FICHA IN (SELECT Y.FICHA FROM DESALD Y "
                           "    WHERE EXTRACT(MONTH FROM Y.DTLAN) = ? "
                           "      AND EXTRACT(YEAR FROM Y.DTLAN) = (SELECT CADCLI.MEXER FROM CADCLI)) "),
            {c.parametros().numeroMes()}};
}

// TABORGAO's key is entity, power and organ, and an organ code may be registered by more than one entity
// or power. The organ of a budget line (A) is one register row (B): the line's own entity and power,
// else a row of the line's entity, else the first by entity and power, so that a line whose entity never
// registered the organ is still listed. A row of power 99 is no organ.
const QString ORGAO_DA_FICHA =
    QStringLiteral("INNER JOIN TABORGAO B ON B.ORGAO = A.ORGAO "
                   "  AND B.EMPRESA || '.' || B.PODER = (SELECT FIRST 1 O.EMPRESA || '.' || O.PODER "
                   "    FROM TABORGAO O WHERE O.ORGAO = A.ORGAO AND O.PODER <> 99 "
                   "    ORDER BY IIF(O.EMPRESA = A.EMPRESA AND O.PODER = A.PODER, 0, "
                   "      IIF(O.EMPRESA = A.EMPRESA, 1, 2)), O.EMPRESA, O.PODER) ");

// The values an organ's register rows (powers other than 99) give the column, by entity and power, when
// they give it more than one ("entidade 1, poder 02: NOME; ..."); empty when they agree.
QString cadastrosDivergentes(MotorGeracao &m, const QString &orgao, const QString &coluna,
                             const QString &semValor, QHash<QString, QString> &lidos)
{
    if (const auto it = lidos.constFind(orgao); it != lidos.constEnd())
        return it.value();
    const TabelaMemoria t =
        ProvedorDados::consultar(m.banco(),
                                 QStringLiteral("SELECT EMPRESA, PODER, NOME, CODAUDESP FROM TABORGAO "
                                                "WHERE ORGAO = ? AND PODER <> 99 ORDER BY EMPRESA, PODER"),
                                 {orgao});
    QStringList cadastros;
    QSet<QString> valores;
    for (int i = 0; i < t.quantidade(); ++i) {
        const QString valor = t.texto(i, coluna).trimmed();
        valores.insert(valor);
        cadastros << QStringLiteral("entidade ") + t.texto(i, QStringLiteral("EMPRESA")).trimmed() +
                         QStringLiteral(", poder ") + t.texto(i, QStringLiteral("PODER")).trimmed() +
                         QStringLiteral(": ") + (valor.isEmpty() ? semValor : valor);
    }
    const QString r = valores.size() > 1 ? cadastros.join(QStringLiteral("; ")) : QString();
    lidos.insert(orgao, r);
    return r;
}

// The law (TCEMT_LEI, C) of a budget unit (TABUNIDADE, B, of budget line A). The register has no key: a
// number may be there for several years and entities. The unit's law is the one of the year of the unit's
// law date (DT_LEI), then of the unit's entity, then the latest.
const QString ANO_LEI_DA_UNIDADE =
    QStringLiteral("(SELECT FIRST 1 C.LEI_ANO FROM TCEMT_LEI C WHERE C.LEI_NUMERO = B.LEI_NUMERO "
                   "  ORDER BY IIF(C.LEI_ANO = EXTRACT(YEAR FROM B.DT_LEI), 0, 1), "
                   "    IIF(C.EMPRESA = A.EMPRESA, 0, 1), C.LEI_ANO DESC) AS ANOLEI, "
                   "(SELECT COUNT(DISTINCT C.LEI_ANO) FROM TCEMT_LEI C WHERE C.LEI_NUMERO = B.LEI_NUMERO) "
                   "  AS ANOS_LEI, EXTRACT(YEAR FROM B.DT_LEI) AS ANO_DATA_LEI ");

// TABUNIDADE's key is CODLO (organ and unit written together): one register row per budget line, the
// one of the line's entity first (and, where the query does not ask for it, of the line's power).
QString unidadeDaFicha(bool comPoder)
{
    return QStringLiteral("TABUNIDADE B ON B.CODLO = (SELECT FIRST 1 U.CODLO FROM TABUNIDADE U "
                          "  WHERE U.ORGAO = A.ORGAO AND U.UNIDADE = A.UNIDADE ") +
           (comPoder ? QStringLiteral("AND U.PODER = A.PODER ORDER BY ")
                     : QStringLiteral("ORDER BY IIF(U.PODER = A.PODER, 0, 1), ")) +
           QStringLiteral("IIF(U.EMPRESA = A.EMPRESA, 0, 1), U.CODLO) ");
}

// A budget unit's register rows (CODLO: name, law), when they differ in name or law ("0201: FUNDO, lei 812;
// ..."); empty when there is one or they agree.
QString unidadesDivergentes(MotorGeracao &m, const QString &orgao, const QString &unidade)
{
    const TabelaMemoria t = ProvedorDados::consultar(
        m.banco(),
        QStringLiteral("SELECT CODLO, NOME, LEI_NUMERO FROM TABUNIDADE WHERE ORGAO = ? AND UNIDADE = ? "
                       "ORDER BY CODLO"),
        {orgao, unidade});
    QStringList cadastros;
    QSet<QString> valores;
    for (int i = 0; i < t.quantidade(); ++i) {
        const QString nome = t.texto(i, QStringLiteral("NOME")).trimmed();
        const QString lei = t.texto(i, QStringLiteral("LEI_NUMERO")).trimmed();
        valores.insert(nome + QChar(0x1f) + lei);
        cadastros << t.texto(i, QStringLiteral("CODLO")).trimmed() + QStringLiteral(": ") + nome +
                         QStringLiteral(", lei ") + (lei.isEmpty() ? QStringLiteral("vazia") : lei);
    }
    return valores.size() > 1 ? cadastros.join(QStringLiteral("; ")) : QString();
}

// The years a law number is registered for, "2015, 2016".
QString anosDaLei(MotorGeracao &m, const QString &numero)
{
    const TabelaMemoria t = ProvedorDados::consultar(
        m.banco(), QStringLiteral("SELECT DISTINCT LEI_ANO FROM TCEMT_LEI WHERE LEI_NUMERO = ? ORDER BY 1"),
        {numero.trimmed().toLongLong()});
    QStringList anos;
    for (int i = 0; i < t.quantidade(); ++i)
        anos << t.texto(i, QStringLiteral("LEI_ANO")).trimmed();
    return anos.join(QStringLiteral(", "));
}

} // namespace

void ORGAO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const auto consulta = [&] {
        if (!c.cargaMensal())
            return FragmentoSQL{QStringLiteral("SELECT DISTINCT A.ORGAO AS ORG_CODIGO, B.NOME AS ORG_NOME "
                                               "FROM DESORC A ") +
                                ORGAO_DA_FICHA +
                                QStringLiteral("where (Upper(Substring(b.nome from 1 for 5)) <> 'EXTRA' "
                                               "  and A.Poder <> 99 and B.Poder <> 99 ) ") +
                                filtroTipoOrgao(m)};
        return QStringLiteral("SELECT DISTINCT A.EMPRESA, A.ORGAO AS ORG_CODIGO, B.NOME AS ORG_NOME "
                              "FROM DESDIS A ") +
               ORGAO_DA_FICHA +
               QStringLiteral("WHERE A.ORGAO NOT IN (SELECT DISTINCT Z.ORGAO FROM DESORC Z "
                              "    WHERE Z.EMPRESA = A.EMPRESA) ") +
               fichasNovasDoMes(c) +
               QStringLiteral("  and (Upper(Substring(b.nome from 1 for 5)) <> 'EXTRA' "
                              "  and A.Poder <> 99 and B.Poder <> 99 ) ") +
               filtroTipoOrgao(m) + c.daEntidade(QStringLiteral("A.EMPRESA"));
    };
    QHash<QString, QString> nomes;
    m.gerarArquivo({QStringLiteral("ORGAO.XML"), QStringLiteral("Orgao")}, consulta, [&](LinhaArquivo &l) {
        const QString codigoOrgao = l.coluna(QStringLiteral("ORG_CODIGO"));
        const QString nome = l.coluna(QStringLiteral("ORG_NOME"));
        const QString cadastros =
            cadastrosDivergentes(m, codigoOrgao, QStringLiteral("NOME"), QStringLiteral("sem nome"), nomes);
        if (!cadastros.isEmpty()) {
            c.motor().arquivoAtual().Advertencia = true;
            m.Log(QStringLiteral("Orgão ") + codigoOrgao +
                      QStringLiteral(" cadastrado com mais de um nome (") + cadastros +
                      QStringLiteral("): vai no arquivo ") + nome.trimmed(),
                  RESOLVER_DESPESA, l.registro(), m.codigo(4, QStringLiteral("Orgão")));
        }
        if (vazio(nome))
            m.Log(QStringLiteral("Nome do Orgão não pode ser vazio (Orgão:") + codigoOrgao +
                      QStringLiteral(")"),
                  RESOLVER_DESPESA, l.registro(), m.codigo(1, QStringLiteral("Orgão")));
        if (codigoOrgao.size() > 2)
            m.Log(QStringLiteral("Código do Orgão não pode ser maior que 2 Digitos (Orgão:") + codigoOrgao +
                      QStringLiteral(")"),
                  RESOLVER_DESPESA, l.registro(), m.codigo(2, QStringLiteral("Orgão")));
        const QString codigo2 = Ret(S, codigoOrgao, 2);
        if (l.registros().localizar(QStringLiteral("ORG_Codigo"), codigo2) >= 0)
            m.Log(QStringLiteral("Código do Orgão em Duplicidade (Orgão: ") + codigoOrgao +
                      QStringLiteral(")"),
                  QStringLiteral(
                      "Módulo Contas > Cadastros Auxiliares > 1 - Tabela da Despesa. (Só pode haver um "
                      "orgão para cada entidade. Tente cadastrar um orgão diferente para cada entidade)"),
                  l.registro(), m.codigo(3, QStringLiteral("Orgão")));
        l.acrescentar();
        l.definir(QStringLiteral("ORG_Codigo"), codigo2);
        l.texto(QStringLiteral("ORG_Nome"), nome, 120);
    });
}

void ORGAO_TIPO(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    // The same exclusion as ORGAO.XML, keeping organs without type so that they draw their error.
    const auto consulta = [&] {
        if (!c.cargaMensal())
            return FragmentoSQL{
                QStringLiteral("SELECT DISTINCT A.ORGAO AS ORG_CODIGO, B.CODAUDESP AS ORG_TIPO "
                               "FROM DESORC A ") +
                ORGAO_DA_FICHA + QStringLiteral("where B.PODER <> 99 ") + filtroTipoOrgao(m)};
        return QStringLiteral("SELECT DISTINCT A.EMPRESA, A.ORGAO AS ORG_CODIGO, B.CODAUDESP AS ORG_TIPO "
                              "FROM DESDIS A ") +
               ORGAO_DA_FICHA +
               QStringLiteral("WHERE A.ORGAO NOT IN (SELECT DISTINCT Z.ORGAO FROM DESORC Z "
                              "    WHERE Z.EMPRESA = A.EMPRESA) "
                              "  AND B.PODER <> 99 ") +
               fichasNovasDoMes(c) + filtroTipoOrgao(m) + c.daEntidade(QStringLiteral("A.EMPRESA"));
    };
    QHash<QString, QString> tipos;
    m.gerarArquivo({QStringLiteral("ORGAO_TIPO.XML"), QStringLiteral("Orgao_Tipo")}, consulta,
                   [&](LinhaArquivo &l) {
                       const QString codigoOrgao = l.coluna(QStringLiteral("ORG_CODIGO"));
                       const QString tipo = l.coluna(QStringLiteral("ORG_TIPO"));
                       const QString cadastros = cadastrosDivergentes(
                           m, codigoOrgao, QStringLiteral("CODAUDESP"), QStringLiteral("sem tipo"), tipos);
                       if (!cadastros.isEmpty()) {
                           c.motor().arquivoAtual().Advertencia = true;
                           m.Log(QStringLiteral("Orgão ") + codigoOrgao +
                                     QStringLiteral(" cadastrado com mais de um tipo (") + cadastros +
                                     QStringLiteral("): vai no arquivo o tipo ") +
                                     (vazio(tipo) ? QStringLiteral("sem tipo") : tipo.trimmed()),
                                 QStringLiteral("Módulo Aplic > Configurações > Tipo de Orgão"), l.registro(),
                                 m.codigo(2, QStringLiteral("Tipo do Orgão")));
                       }
                       if (vazio(tipo))
                           m.Log(QStringLiteral("Tipo do Orgão não pode ser vazio (Orgao:") + codigoOrgao +
                                     QStringLiteral(")"),
                                 QStringLiteral("Módulo Aplic > Configurações > Tipo de Orgão"), l.registro(),
                                 m.codigo(1, QStringLiteral("Tipo do Orgão")));
                       l.acrescentar();
                       l.texto(QStringLiteral("ORG_Codigo"), codigoOrgao, 2);
                       l.definir(QStringLiteral("ORG_Tipo"), Ret(QStringLiteral("I"), tipo, 1).toLongLong());
                   });
}

void UNIDADE_ORCAMENTARIA(ContextoGeracao &c)
{
    MotorGeracao &m = c.motor();
    const auto consulta = [&] {
        if (!c.cargaMensal())
            // The budget's own power is tested, so a unit missing from the register is still listed and
            // draws the errors of its missing law and name.
            return QStringLiteral(
                       "SELECT DISTINCT A.EMPRESA, A.ORGAO AS ORG_CODIGO, A.UNIDADE AS UNOR_CODIGO, "
                       "B.NOME AS UNOR_NOME, B.LEI_NUMERO AS LEI_NUMERO, ") +
                   ANO_LEI_DA_UNIDADE + QStringLiteral("FROM DESORC A LEFT JOIN ") + unidadeDaFicha(true) +
                   QStringLiteral("WHERE A.PODER <> 99 ") + c.daEntidade(QStringLiteral("A.EMPRESA"));
        return QStringLiteral("SELECT DISTINCT A.EMPRESA, A.ORGAO AS ORG_CODIGO, A.UNIDADE AS UNOR_CODIGO, "
                              "B.NOME AS UNOR_NOME, B.LEI_NUMERO AS LEI_NUMERO, ") +
               ANO_LEI_DA_UNIDADE + QStringLiteral("FROM DESDIS A INNER JOIN ") + unidadeDaFicha(false) +
               QStringLiteral("WHERE A.ORGAO||A.UNIDADE NOT IN (SELECT DISTINCT Z.ORGAO||Z.UNIDADE "
                              "    FROM DESORC Z WHERE Z.EMPRESA = A.EMPRESA) ") +
               fichasNovasDoMes(c) + c.daEntidade(QStringLiteral("A.EMPRESA"));
    };

    const QString resolverLei = QStringLiteral("Menu Lanç. Manual > 07 - Unidade Orçamentária");
    const QString assunto = QStringLiteral("Unidade Orçamentária");
    m.gerarArquivo(
        {QStringLiteral("UNIDADE_ORCAMENTARIA.XML"), QStringLiteral("Unidade_Orcamentaria")}, consulta,
        [&](LinhaArquivo &l) {
            const QString codigoOrgao = l.coluna(QStringLiteral("ORG_CODIGO"));
            const QString unidade = l.coluna(QStringLiteral("UNOR_CODIGO"));
            const QString nome = l.coluna(QStringLiteral("UNOR_NOME"));
            const QString leiNumero = l.coluna(QStringLiteral("LEI_NUMERO"));
            const QString anoLei = l.coluna(QStringLiteral("ANOLEI"));
            const QString u3 = STRZERO(unidade, 3);

            QString lei;
            if (vazio(leiNumero)) {
                m.Log(QStringLiteral("Lei da Unidade Orçamentária do Orgão não pode ser vazio (Orgão:") +
                          codigoOrgao + QStringLiteral(".") + u3 + QStringLiteral(" - ") + nome +
                          QStringLiteral(")"),
                      resolverLei, l.registro(), m.codigo(1, assunto));
            } else if (vazio(anoLei)) {
                m.Log(QStringLiteral("Data da Lei ") + leiNumero +
                          QStringLiteral(" da Unidade Orçamentária do Orgão não pode ser vazio (Orgão:") +
                          codigoOrgao + QStringLiteral(".") + u3 + QStringLiteral(")"),
                      resolverLei, l.registro(), m.codigo(2, assunto));
            } else {
                lei = m.VerificaLEI(QStringLiteral("LEI"), leiNumero, true, QString(),
                                    l.coluna(QStringLiteral("EMPRESA")), anoLei);
                // A number registered for several years, none of them the year of the unit's law date: the
                // year written is a guess the user should confirm.
                if (l.coluna(QStringLiteral("ANOS_LEI")).trimmed().toInt() > 1 &&
                    l.coluna(QStringLiteral("ANO_DATA_LEI")).trimmed() != anoLei.trimmed()) {
                    c.motor().arquivoAtual().Advertencia = true;
                    m.Log(QStringLiteral("Lei ") + leiNumero.trimmed() +
                              QStringLiteral(" da Unidade Orçamentária (Orgão:") + codigoOrgao +
                              QStringLiteral(".") + u3 + QStringLiteral(") cadastrada em mais de um ano (") +
                              anosDaLei(m, leiNumero) +
                              QStringLiteral(
                                  ") e a data da lei da unidade não diz qual: vai no arquivo a Lei ") +
                              lei,
                          resolverLei, l.registro(), m.codigo(4, assunto));
                }
            }
            if (vazio(nome))
                m.Log(QStringLiteral("Nome do Orgão não pode ser vazio (Orgão:") + codigoOrgao +
                          QStringLiteral(".") + u3 + QStringLiteral(")"),
                      RESOLVER_DESPESA, l.registro(), m.codigo(3, assunto));
            // The row carries one register row of the unit: when the register has others that differ, the
            // warning says which one the court reads.
            if (const QString cadastros = unidadesDivergentes(m, codigoOrgao, unidade);
                !cadastros.isEmpty()) {
                c.motor().arquivoAtual().Advertencia = true;
                m.Log(QStringLiteral("Unidade Orçamentária ") + codigoOrgao + QStringLiteral(".") + u3 +
                          QStringLiteral(" cadastrada mais de uma vez (") + cadastros +
                          QStringLiteral("): vai no arquivo ") + nome.trimmed(),
                      resolverLei, l.registro(), m.codigo(5, assunto));
            }

            l.acrescentar();
            l.texto(QStringLiteral("ORG_Codigo"), codigoOrgao, 2);
            l.definir(QStringLiteral("UNOR_Codigo"),
                      CodigosAplic::codigoUnidade(unidade, c.opcoes().CkZeroADireitaNaUnidade));
            l.texto(QStringLiteral("UNOR_Nome"), nome, 120);
            l.texto(QStringLiteral("LEI_Numero"), lei, 10);
        });
}

void registrarGeradoresOrgaos(TDMAplic2017 &dados, RegistroGeradores &registro)
{
    dados.definirCampos(QStringLiteral("Orgao"), {campoTexto(QStringLiteral("ORG_Codigo"), 2),
                                                  campoTexto(QStringLiteral("ORG_Nome"), 120)});
    dados.definirCampos(QStringLiteral("Orgao_Tipo"), {campoTexto(QStringLiteral("ORG_Codigo"), 2),
                                                       campoInteiro(QStringLiteral("ORG_Tipo"))});
    dados.definirCampos(
        QStringLiteral("Unidade_Orcamentaria"),
        {campoTexto(QStringLiteral("ORG_Codigo"), 2), campoTexto(QStringLiteral("UNOR_Codigo"), 3),
         campoTexto(QStringLiteral("UNOR_Nome"), 120), campoTexto(QStringLiteral("LEI_Numero"), 10)});
    registro.registrarGerador(QStringLiteral("ORGAO"), ORGAO);
    registro.registrarGerador(QStringLiteral("ORGAO_TIPO"), ORGAO_TIPO);
    registro.registrarGerador(QStringLiteral("UNIDADE_ORCAMENTARIA"), UNIDADE_ORCAMENTARIA);
}
