#pragma once

// Linhas do módulo de patrimônio para os testes dos arquivos de bens: bens (PT_CADPAT) e seus movimentos
// (PT_MOVBEM), tipos de baixa, empenhos dos bens, comissões de reavaliação e seus membros, montados com
// valores padrão e gravados na cópia do banco modelo depois de esvaziadas as tabelas que a demonstração
// preenche. Todo bem fica no setor 1, cujo destino é o órgão 03, unidade 01.
#include "ExecutorGerador.h"
#include "LinhasTeste.h"
#include "PatrimonioPrevidenciaControle.h"
#include "RegistroGeradores.h"
#include "TabelaMemoria.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace fixturaPatrimonio
{

using linhasTeste::Linha;
using linhasTeste::Linhas;
using linhasTeste::nulo;
using linhasTeste::sql;

// Um computador (grupo 01, chapa 000123, tipo 1) comprado em 10/01/2017 pela entidade 1, na conta de bens
// móveis.
struct Bem {
    int codigo = 1;
    int empresa = 1;
    QVariant grupo = QStringLiteral("01");
    QVariant chapa = QStringLiteral("000123");
    QVariant descricao = QStringLiteral("COMPUTADOR");
    QVariant propriedade = QStringLiteral("RUA A, 10");
    QString data = QStringLiteral("2017-01-10");
    QVariant origem = QStringLiteral("C");
    QVariant origemTipo = nulo();
    QString conta = QStringLiteral("123110101");
    QVariant cartorio = nulo();
    QVariant observacao = nulo();
    QVariant cpfDoacao = nulo();
    QVariant nomeDoacao = nulo();
    QVariant lei = nulo();
    QVariant nota = QStringLiteral("NF-1");
    QVariant tipo = 1;
    QVariant dataBaixa = nulo();
    QVariant tipoBaixa = nulo();
    QVariant fornecedor = nulo();
};

// The default asset's number in the files: its group and plate in twenty digits.
inline const QString NUMERO_BEM = QStringLiteral("00000000000001000123");

inline Linha bem(const Bem &b)
{
    return sql(QStringLiteral(
                   "INSERT INTO PT_CADPAT (CODIGO_PAT, EMPRESA_PAT, CODIGO_GRU_PAT, CHAPA_PAT, DISCR_PAT, PROPRI_PAT, "
                   "DATAE_PAT, ORIG_PAT, ORIGTIPO_PAT, CODIGO_CPL_PAT, CODIGO_SET_PAT, CODIGO_CAR_PAT, OBS_PAT, "
                   "CPFCNPJ_DOACAO_PAT, NOME_DOACAO_PAT, LEI_PAT, NOTA_PAT, CODIGO_TIP_PAT, DTPAG_PAT, "
                   "CODIGO_BAI_PAT, CODIGO_FOR_PAT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, "
                   "?, ?)"),
               {b.codigo, b.empresa, b.grupo, b.chapa, b.descricao, b.propriedade, b.data, b.origem, b.origemTipo,
                b.conta, b.cartorio, b.observacao, b.cpfDoacao, b.nomeDoacao, b.lei, b.nota, b.tipo, b.dataBaixa,
                b.tipoBaixa, b.fornecedor});
}

// Uma aquisição de 100,00 do bem 1 em 10/01/2017, na conta de bens móveis.
struct Movimento {
    int bem = 1;
    QString tipo = QStringLiteral("A");
    QString valor = QStringLiteral("100");
    QString data = QStringLiteral("2017-01-10");
    QVariant conta = QStringLiteral("123110101");
    QVariant tipoBaixa = nulo();
    QVariant licitacao = nulo();
    QVariant documento = nulo();
    QVariant boletim = nulo();
    QVariant processo = nulo();
    QVariant comissao = nulo();
};

inline Linha movimento(const Movimento &m)
{
    return sql(QStringLiteral(
                   "INSERT INTO PT_MOVBEM (CODIGO_PAT_MOV, TIPO_MOV, VALOR_MOV, DATA_MOV, CODIGO_CPL_MOV, "
                   "CODIGO_BAI_MOV, NUMLIC_MOV, DOCUMENTO_MOV, BOLETIM_OCORRENCIA_MOV, PROC_ADM_MOV, CODIGO_COM_MOV) "
                   "VALUES (?, ?, CAST(? AS NUMERIC(15,2)), ?, ?, ?, ?, ?, ?, ?, ?)"),
               {m.bem, m.tipo, m.valor, m.data, m.conta, m.tipoBaixa, m.licitacao, m.documento, m.boletim,
                m.processo, m.comissao});
}

inline Linha tipoBaixa(int codigo, const QVariant &codigoTCE)
{
    return sql(QStringLiteral("INSERT INTO PT_CADBAI (CODIGO_BAI, CODIGO_TCE_BAI) VALUES (?, ?)"), {codigo, codigoTCE});
}

inline Linha empenhoBem(int bem, const QVariant &nempg, const QVariant &ano, const QVariant &pkemp)
{
    return sql(QStringLiteral(
                   "INSERT INTO PT_CADPAT_EMPEN (CODIGO_PAT_PTE, NEMPG_PTE, ANOEMP_PTE, PKEMP_PTE) VALUES (?, ?, ?, ?)"),
               {bem, nempg, ano, pkemp});
}

inline Linha comissao(int codigo, const QVariant &portaria, const QString &data)
{
    return sql(QStringLiteral("INSERT INTO PT_COMISSAO_REAV (CODIGO_COM, PORTARIA_COM, DTPORTARIA_COM) VALUES (?, ?, ?)"),
               {codigo, portaria, data});
}

inline Linha membro(int comissao, const QVariant &tipo, const QVariant &matricula, const QVariant &cpf)
{
    return sql(QStringLiteral(
                   "INSERT INTO PT_MEMBRO_COM_REAV (CODIGO_COM_MEM, TIPO_MEM, MATRIC_MEM, CPF_MEM) VALUES (?, ?, ?, ?)"),
               {comissao, tipo, matricula, cpf});
}

inline Linha fornecedor(int codif, const QString &nome, const QVariant &insmf)
{
    return sql(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (?, ?, ?)"), {codif, nome, insmf});
}

// As opções por entidade de uma lista de palavras: "unidade" (CkZeroADireitaNaUnidade), "movel"
// (CkNumeroBemMovelDiferenciado).
inline void aplicarOpcoes(ContextoGeracao &c, const QString &opcoes)
{
    if (opcoes.contains(QStringLiteral("unidade")))
        alterarOpcoes(c, [&](OpcoesCarga &o) { o.CkZeroADireitaNaUnidade = QStringLiteral("S"); });
    if (opcoes.contains(QStringLiteral("movel")))
        alterarOpcoes(c, [&](OpcoesCarga &o) { o.CkNumeroBemMovelDiferenciado = QStringLiteral("S"); });
}

// Os layouts e geradores do grupo declarados no executor, pelo tempo de vida do objeto.
class Geradores
{
  public:
    explicit Geradores(ExecutorGerador &e) { registrarGeradoresPatrimonioPrevidenciaControle(e.dados(), m_registro); }

  private:
    RegistroGeradores m_registro;
};

// Esvazia as tabelas do patrimônio da cópia, grava o setor 1 com o seu destino e as linhas.
inline bool preparar(ExecutorGerador &e, const Linhas &linhas)
{
    for (const char *tabela : {"PT_CADPAT", "PT_MOVBEM", "PT_CADPATS", "PT_CADPATD", "PT_CADBAI", "PT_CADPAT_EMPEN",
                               "PT_COMISSAO_REAV", "PT_MEMBRO_COM_REAV"})
        if (!e.executar(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabela)))
            return false;
    const Linhas base{sql(QStringLiteral("INSERT INTO PT_CADPATD (CODIGO_DES, ORGAO_DES, UNIDADE_DES) VALUES (1, '03', "
                                         "'01')")),
                      sql(QStringLiteral("INSERT INTO PT_CADPATS (CODIGO_SET, CODIGO_DES_SET) VALUES (1, 1)"))};
    for (const Linha &l : base + linhas)
        if (!e.executar(l.sql, l.valores))
            return false;
    return true;
}

// A revaluation of the asset on the date, tied to the commission.
inline Linha reavaliacao(int bem, const QString &valor, const QString &data = QStringLiteral("2017-01-31"),
                         int comissao = 1)
{
    return movimento({.bem = bem, .tipo = "R", .valor = valor, .data = data, .comissao = comissao});
}

// Where the log sends the user to fix a revaluation or inventory commission and its members.
inline const QString RESOLVER_COMISSAO =
    QStringLiteral("Entre no Módulo Patrimonio > Menu 02-Tabela > Menu 02.05 - Cadastro de Comissão.");
inline const QString RESOLVER_RESPONSAVEL = QStringLiteral(
    "Entre no Módulo Patrimonio > Menu 02-Tabela > Menu 02.05 - Cadastro de Comissão. Veja qual matricula esta "
    "cadastrada. Vá agora no Gerador TCE > Configurações > Lanç. Manual > 11.00 Responsaveis > 11.01 Cadastro e "
    "veja se o mesmo código se encontra cadastrado.");

} // namespace fixturaPatrimonio
