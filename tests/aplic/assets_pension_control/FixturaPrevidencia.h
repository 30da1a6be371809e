#pragma once

// Linhas das tabelas do RPPS e da previdência para os testes dos arquivos da previdência: a cópia do banco
// modelo com essas tabelas esvaziadas, as pessoas 901 (fundo) e 902 (instituição) em DESFOR, a carga
// (mensal do mês dado, ou inicial, mês "99") e a política da execução (tela ou sem tela).
#include "ExecutorGerador.h"
#include "LinhasTeste.h"
#include "PatrimonioPrevidenciaControle.h"
#include "RegistroGeradores.h"
#include "TextosGerador.h"
#include "TiposCarga.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace fixturaPrevidencia
{

using linhasTeste::Linha;
using linhasTeste::Linhas;
using linhasTeste::nulo;
using linhasTeste::sql;

// Where the log sends the user to fix a law.
inline const QString RESOLVER_LEI = QStringLiteral(
    "Configurações > Lançamento Manual > Lei (Verifique tambem a natureza da lei. Exemplo: 05 = LOA, 06 = LDO, 07 = "
    "PPA)");

// A law of the entity in the manual entries (TCEMT_LEI).
inline Linha lei(int empresa, int numero, int ano)
{
    return sql(QStringLiteral("INSERT INTO TCEMT_LEI (EMPRESA, LEI_NUMERO, LEI_ANO) VALUES (?, ?, ?)"),
               {empresa, numero, ano});
}

// Um valor exato: o texto convertido pelo banco, sem passar por double.
inline QString numero(int escala)
{
    return QStringLiteral("CAST(CAST(? AS VARCHAR(40)) AS NUMERIC(18,%1))").arg(escala);
}

// A carga da execução.
struct Carga {
    QString mes = QStringLiteral("01"); // carga mensal do mês
    bool inicial = false;               // carga inicial (mês "99")
    QString entidade = QStringLiteral("1");
    bool semTela = false;
    bool comErros = false; // "Fazer XMLs mesmo com Erros ?"
    bool semRegistros = false; // "Gerar Arquivos sem Registros"
};

inline PoliticaGeracao politica(const Carga &c)
{
    return c.semTela ? PoliticaGeracao::semTela() : PoliticaGeracao::formulario();
}

// Esvazia as tabelas da previdência, grava as pessoas 901 e 902 e as linhas, declara os layouts do grupo e
// põe a carga no contexto.
inline bool preparar(ExecutorGerador &e, const Linhas &linhas, const Carga &carga)
{
    RegistroGeradores registro;
    registrarGeradoresPatrimonioPrevidenciaControle(e.dados(), registro);
    const Linhas pessoas{
        sql(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (901, 'FUNDO RENDA FIXA', '11.111.111/0001-11')")),
        sql(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (902, 'BANCO CUSTODIANTE', '22.222.222/0001-22')"))};
    if (!linhasTeste::gravar(e,
                             {"TCEMT_INVEST_DOC", "TCEMT_INVEST_MOV", "TCEMT_INVEST", "TCEMT_RPPS_RENTABTOTAL",
                              "TCEMT_RPPS_TITULO_CUSTO", "TCEMT_RPPS_TITULO_DOC", "TCEMT_RPPS_TITULO_MOV",
                              "TCEMT_RPPS_TITULO", "TCEMT_RPPS_POL", "TCEMT_RPPS_AVAL", "TCEMT_RPPS_RESP",
                              "TCEMT_RPPS_RESERVA", "TCEMT_RPPS_DESPESAS_ADM", "TCEMT_RPPS_DEVIDO", "TCEMT_RPPS_PAGO",
                              "TCEMT_RPPS_RESULTADO_ATUARIAL", "TCEMT_RPPS_PLANO_AMORT", "TCEMT_RPPS_PLANO_AMORT_DET",
                              "TCEMT_PREVBENEFICIO", "TCEMT_PREVCONTRIBUICAO", "TCEMT_PREVFOLHA", "TCEMT_PREVRECURSO"},
                             pessoas + linhas))
        return false;
    ContextoGeracao &c = e.contexto();
    definirEntidade(c, carga.entidade.toInt());
    alterarOpcoes(c, [&](OpcoesCarga &o) {
        o.CheckFazComErros = carga.comErros;
        o.CkReg = carga.semRegistros;
    });
    if (carga.inicial) {
        definirCarga(c, {.tipo = CargaInicial});
    } else {
        definirCarga(c, {.mes = carga.mes});
    }
    return true;
}

// O que o gerador deixou: os registros (todos os campos, ou só os dados), o log e se o arquivo foi gravado.
struct Rodada {
    QStringList registros;
    QStringList log;
    bool gravado = false;
};

inline Rodada rodar(const QString &arquivo, const std::function<void(ContextoGeracao &)> &gerador,
                    const Linhas &linhas, const Carga &carga, const QStringList &campos = {})
{
    ExecutorGerador e(politica(carga));
    if (!e.pronto() || !preparar(e, linhas, carga))
        qFatal("%s", qPrintable(e.erro()));
    const ResultadoGerador r = e.rodar(arquivo, gerador);
    return {campos.isEmpty() ? TextosGerador::linhas(r.registros) : TextosGerador::projetar(r.registros, campos),
            TextosGerador::textoLog(r.log), r.gravado};
}

} // namespace fixturaPrevidencia

Q_DECLARE_METATYPE(fixturaPrevidencia::Carga)
