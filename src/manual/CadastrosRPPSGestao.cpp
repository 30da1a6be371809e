/*
 * Builds, as plain data, the descriptions from which the fund's register forms work: fields bound
 * to columns and controls, lookups, the rule for an attached document, the load period and the
 * grid. A private builder per register starts with nova, adds the parts it needs through the small
 * helpers and returns the result by value. The accessors generated at the end run a builder on the
 * first call and then hand out the same constant object. Builders read string constants of this
 * source, so an accessor must not be called from another source's static initialiser, where those
 * constants may not exist yet.
 */
#include "CadastrosRPPSGestao.h"

#include "PeriodoRegistro.h"
#include "RegrasCadastro.h"

namespace
{

using T = TipoControleCadastro;

// Puts the literals in the form campoCadastro expects. Column and control names are decoded as
// Latin-1, so keep them ASCII; accented text belongs in rotulo, which is already a QString.
// obrigatorio is the message for a missing value, and leaving it empty leaves the field optional.
CampoCadastro campo(const char *coluna, const char *controle, const QString &rotulo, T tipo = T::Texto,
                    QList<ItemLista> itens = {}, const QString &obrigatorio = {})
{
    // itens was taken by value, so it can be moved on without touching the caller's list.
    return campoCadastro(QLatin1String(coluna), QLatin1String(controle), rotulo, tipo, std::move(itens),
                         obrigatorio);
}

// Common start of the descriptions built here. What it does not set (fields, lookups, attachment,
// period, grid) keeps the default of DescricaoCadastro until the builder fills it.
DescricaoCadastro nova(const char *classe, const QString &titulo, const char *cadeia, PoliticaChave chave)
{
    DescricaoCadastro d;
    d.classe = QLatin1String(classe);
    // The object name is the class name without its first letter: "TFrmRPPSPol" gives
    // "FrmRPPSPol". A class name given without the leading T would lose a real letter.
    d.objeto = d.classe.mid(1);
    d.titulo = titulo;
    d.cadeia = QLatin1String(cadeia);
    d.geracao = GeracaoCadastro::Nova;
    d.chave = chave;
    return d;
}

// Takes the shared entity lookup and replaces just its title. coluna varies because some registers
// keep the entity in ENTIDADE and others in EMPRESA.
PesquisaCadastro entidade(const char *coluna, const char *botao = "LocEmpresa")
{
    PesquisaCadastro p = pesquisaEntidade(QLatin1String(coluna), QLatin1String(botao));
    p.titulo = QStringLiteral("Pesquisar Entidades");
    return p;
}

// The entity lookup of the registers whose entity field has no exit check: the same list, nothing checked
// when the field is left.
PesquisaCadastro entidadeSemConferir(const char *coluna)
{
    // The pair copies EMPRESA of the chosen row into the register's own column. No checking query
    // is passed, which is the difference from investimento below.
    return pesquisaConsulta(QLatin1String(coluna), QStringLiteral("LocEmpresa"),
                            QStringLiteral("Pesquisar Entidades"),
                            QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"),
                            {{QStringLiteral("EMPRESA"), QLatin1String(coluna)}});
}

// The investment an attached row hangs on: its code must be in TCEMT_INVEST (bound as a whole number).
PesquisaCadastro investimento()
{
    // Two queries with two uses: the first fills the list, ordered by investment number, and the
    // second looks for one typed code. The chosen row's CODIGO goes into CODIGOINVEST, so a
    // register using this lookup needs a field with that column name.
    return pesquisaConsulta(QStringLiteral("CODIGOINVEST"), QStringLiteral("LocInvestimento"),
                            QStringLiteral("Pesquisar Investimentos"),
                            QStringLiteral("SELECT Codigo, Num_Invest FROM TCEMT_INVEST ORDER BY Num_Invest"),
                            {{QStringLiteral("CODIGO"), QStringLiteral("CODIGOINVEST")}},
                            QStringLiteral("select codigo from TCEMT_INVEST where codigo = ?"), true);
}

// The column is a parameter for the same reason as in entidade. Give both the same name in a
// builder, or the lookup will serve a column that has no field.
CampoCadastro entidadeObrigatoria(const char *coluna, const char *controle)
{
    CampoCadastro c = campo(coluna, controle, QStringLiteral("Entidade"));
    c.obrigatorio = QStringLiteral("Campo Entidade Obrigatório!");
    c.largura = 6;
    return c;
}

// The month of the load that sends the row: only the months under which a load sends the register's file.
CampoCadastro mesCarga(const char *controle, const QString &arquivo)
{
    // Takes its items from the load rules of arquivo rather than from mesesCargaRPPS, so a month
    // under which the file is not sent cannot be picked from the list.
    CampoCadastro c = campo("MES", controle, QStringLiteral("Mês"), T::Lista, mesesDoArquivo(arquivo),
                            QStringLiteral("Campo Mês Obrigatório!"));
    // The hint depends on the first item alone: a list starting with "99" gets the text that
    // mentions the initial load, one starting with "01" the monthly text. This needs "99" to come
    // first when present, and a list that is not empty, since first() may not be called on an
    // empty QList.
    c.dica = c.itens.first().texto == u"99" ? QStringLiteral("99 Carga Inicial, 01 a 12 Mês da Carga")
                                            : QStringLiteral("01 a 12 Mês da Carga Mensal");
    return c;
}

// The register's rows go in the load of their month and of the exercise of their ANO.
void comPeriodo(DescricaoCadastro &d, const QString &arquivo)
{
    // Pass the same arquivo here as to mesCarga. With two different names the months offered and
    // the load that takes the row would follow different rules.
    d.periodo = periodoDoArquivo(arquivo, QStringLiteral("MES"), QStringLiteral("ANO"));
}

// These names are used twice in their register, for the month list and for the period, and being
// constants keeps the two uses equal.
const QString POLITICA = QStringLiteral("RPPS_POLITICA_ANUAL_INVEST.XML");
const QString AVALIACAO = QStringLiteral("RPPS_REL_AVALIACAO_INVEST.XML");
const QString GESTOR = QStringLiteral("RPPS_RESPONSAVEL_INVESTIMENTO.XML");
const QString RESERVAS = QStringLiteral("RPPS_RESERVAS_CONSTITUIDAS.XML");

// Sets what the attachment rules have in common: the prefix, the number in NUMDOC and the column
// of the file name. The source of the name's year and month is left to the caller, which sets
// either campoData or the pair campoAno and campoMes. In the labels' pattern,
// PAINV_202403_00012.PDF is prefix, year and month, number.
RegraAnexo anexo(const char *prefixo, const char *arquivo)
{
    RegraAnexo r;
    r.prefixo = QLatin1String(prefixo);
    r.campoNumero = QStringLiteral("NUMDOC");
    r.campoArquivo = QLatin1String(arquivo);
    return r;
}

// Keeps the order of the pairs as the order of the columns. An empty title is accepted and stays
// empty.
QList<ColunaCadastro> grade(std::initializer_list<std::pair<const char *, const char *>> colunas)
{
    QList<ColunaCadastro> g;
    // Titles hold accents and are decoded as UTF-8; read as Latin-1, the two bytes of the "ó" in
    // "Código" would become two characters. Column names are ASCII, so Latin-1 is enough.
    for (const auto &[c, t] : colunas)
        g.append({QLatin1String(c), QString::fromUtf8(t)});
    return g;
}

// ---- investment documents and movements -------------------------------------------------------------

DescricaoCadastro investDoc()
{
    // Documents of an investment. There is no month or year field and no period here: the row
    // belongs to its investment, and the document's date is the one date it has.
    DescricaoCadastro d =
        nova("TFrmRPPSInvestDoc", QStringLiteral("Digitação do RPPS Investimento Documento"), "CDSInvestDoc",
             PoliticaChave::CodigoDoBanco);
    CampoCadastro invest = campo("CODIGOINVEST", "DBEdit2", QStringLiteral("Investimento"), T::Texto, {},
                                 QStringLiteral("Campo Investimento Obrigatório!"));
    invest.largura = 8;
    // No items are given, so the list is empty until the form fills it; the description alone does
    // not tell which codes are valid.
    CampoCadastro tipo =
        campo("TIPODOC", "ComboTipoDoc", QStringLiteral("Tipo do Documento"), T::ListaCodigo);
    tipo.dica = QStringLiteral("Código da tabela TIPO_DOCUMENTO_DIVERSO do Tribunal");
    d.campos = {invest, tipo,
                campo("DATADOC", "DataDoc", QStringLiteral("Data do Documento"), T::Data, {},
                      QStringLiteral("Campo Data Obrigatório!")),
                campo("NUMDOC", "DBEdit4", QStringLiteral("Numero do Documento")),
                campo("NOMEARQ", "DBEdit3", QStringLiteral("Nome do Documento ( INVDOC_AAAAMM_99999.PDF )"))};
    d.pesquisas = {investimento()};
    d.temAnexo = true;
    d.anexo = anexo("INVDOC_", "NOMEARQ");
    // The year and month of the file name come from DATADOC, as the register has no ANO or MES to
    // take them from. A document dated 15/03/2024 belongs to a name with 202403. That is one
    // reason why the date is a required field.
    d.anexo.campoData = QStringLiteral("DATADOC");
    d.grade = grade({{"CODIGO", "Código"},
                     {"CODIGOINVEST", "Invest."},
                     {"TIPODOC", "Tipo Doc"},
                     {"DATADOC", "Data Doc"},
                     {"NOMEARQ", "Nome Arq"}});
    return d;
}

// Movements of an investment, with the same link to it as investDoc but without an attachment.
DescricaoCadastro investMov()
{
    DescricaoCadastro d =
        nova("TFrmRPPSInvestMov", QStringLiteral("Digitação do RPPS Investimento Movimento"), "CDSInvestMov",
             PoliticaChave::CodigoDoBanco);
    CampoCadastro invest = campo("CODIGOINVEST", "DBEdit2", QStringLiteral("Investimento"), T::Texto, {},
                                 QStringLiteral("Campo Investimento Obrigatório!"));
    invest.largura = 8;
    CampoCadastro numero =
        campo("NUMAUTORIZACAO", "cxDBMaskEdit1", QStringLiteral("Numero da Autorização"), T::Mascara);
    // In a Qt input mask "#" is an optional position, so the mask lets through incomplete numbers.
    // The rule below, not the mask, decides whether a number is acceptable.
    numero.mascara = QStringLiteral("#####/####;_");
    // The rule works with the message in invalido. The form described by the hint is five digits
    // and a four-digit year, so number 123 of 2024 is written 00123/2024.
    numero.regra = ValidaNumeroInvest;
    numero.invalido = QStringLiteral("Campo Numero da Autorização Inválido!");
    // Asks for the rule when the field is left as well, so that the user sees the outcome before
    // saving.
    numero.regraAoSair = true;
    numero.dica = QStringLiteral("Número da APR / Ano com quatro dígitos, completado com zeros à esquerda "
                                 "(99999/AAAA)");
    // The operation items have no separate stored value: the code exists only as the digit in
    // front of the text. Keep that digit first when rewording an item.
    d.campos = {invest,
                campo("TIPOOPERACAO", "ComboTipoOpe", QStringLiteral("Tipo de Operação"), T::ListaCodigo,
                      {{QStringLiteral("1 - Saldo")},
                       {QStringLiteral("2 - Aplicação")},
                       {QStringLiteral("3 - Resgate")},
                       {QStringLiteral("4 - Valorização/Desvalorização")}}),
                campo("DATAMOV", "DataMov", QStringLiteral("Data do Movimento"), T::Data, {},
                      QStringLiteral("Campo Data Obrigatório!")),
                numero,
                campo("QTDEQUOTA", "DBEdit3", QStringLiteral("Quantidade de Quotas")),
                campo("VALORQUOTA", "DBEdit4", QStringLiteral("Valor da Quota")),
                campo("VALORTOTAL", "DBEdit5", QStringLiteral("Valor Total das Quotas")),
                campo("VALORPATRIM", "DBEdit6", QStringLiteral("Valor do Patrimônio Líquido do Fundo"))};
    d.pesquisas = {investimento()};
    d.grade = grade({{"CODIGO", "Código"},
                     {"CODIGOINVEST", "Invest."},
                     {"TIPOOPERACAO", "Tipo Ope"},
                     {"DATAMOV", "Data Doc"},
                     {"QTDEQUOTA", "Qtd.Quota"},
                     {"VALORQUOTA", "Vlr.Quota"}});
    return d;
}

// ---- policy, evaluation and manager -------------------------------------------------------------------

CampoCadastro anoObrigatorio(const char *controle, const QString &mensagem)
{
    // Year field for registers where a missing year is refused along with the other required
    // fields. resp builds its own ANO instead, because there the order of the checks matters.
    CampoCadastro c = campo("ANO", controle, QStringLiteral("Ano"), T::Texto, {}, mensagem);
    c.largura = 4;
    return c;
}

// Yearly policy and its revisions. ANO and MES choose the load that sends the row, while DATADOC
// is the date of the document itself, and the two may differ.
DescricaoCadastro pol()
{
    DescricaoCadastro d =
        nova("TFrmRPPSPol", QStringLiteral("Digitação do RPPS Política Anual de Investimento"), "CDSRPPSPol",
             PoliticaChave::CodigoDoBanco);
    // The blank item at the end of TIPODOC gives the list an empty choice, in keeping with the
    // field having no required message.
    d.campos = {entidadeObrigatoria("ENTIDADE", "DBEdit2"),
                mesCarga("DBComboBox1", POLITICA),
                anoObrigatorio("DBEdit5", QStringLiteral("Campo Ano Obrigatório!")),
                campo("NUMDOC", "DBEdit1", QStringLiteral("Numero do Documento")),
                campo("TIPODOC", "ComboTipoDoc", QStringLiteral("Tipo do Documento"), T::ListaCodigo,
                      {{QStringLiteral("1 - Política Anual")},
                       {QStringLiteral("2 - Revisão da Política Anual")},
                       {QString()}}),
                campo("DATADOC", "DBEdit4", QStringLiteral("Data do Documento"), T::Data),
                campo("NOMEARQ", "DBEdit3", QStringLiteral("Nome do Documento ( PAINV_AAAAMM_99999.PDF )"))};
    comPeriodo(d, POLITICA);
    d.pesquisas = {entidade("ENTIDADE")};
    d.temAnexo = true;
    d.anexo = anexo("PAINV_", "NOMEARQ");
    // The name follows the document's date and not the load's month. A policy dated 20/12/2023 and
    // sent in the load of 01/2024 therefore has 202312 in its file name.
    d.anexo.campoData = QStringLiteral("DATADOC");
    d.grade = grade({{"CODIGO", "Código"},
                     {"ENTIDADE", "Entidade"},
                     {"MES", "Mês"},
                     {"ANO", "Ano"},
                     {"TIPODOC", "Tipo Doc"},
                     {"NOMEARQ", "Nome do Arquivo"}});
    return d;
}

// Quarterly and half-yearly evaluations. TIPOPER and PERREF depend on each other: the codes of
// PERREF mean quarters or half-years according to TIPOPER, so changing the first must renew the
// items of the second, which periodosReferencia supplies.
DescricaoCadastro aval()
{
    DescricaoCadastro d =
        nova("TFrmRPPSAval",
             QStringLiteral("Digitação do RPPS Avaliação Trimestral e Semestral dos Investimentos"),
             "CDSRPPSAval", PoliticaChave::CodigoDoBanco);
    d.campos = {entidadeObrigatoria("ENTIDADE", "DBEdit2"), mesCarga("DBComboBox1", AVALIACAO),
                anoObrigatorio("DBEdit5", QStringLiteral("Campo Ano Obrigatório!")),
                campo("NUMDOC", "DBEdit1", QStringLiteral("Numero do Documento")),
                campo("TIPOPER", "ComboTipoPer", QStringLiteral("Tipo do Período"), T::ListaCodigo,
                      {{QStringLiteral("1 - Trimestral")}, {QStringLiteral("2 - Semestral")}, {QString()}}),
                // The items follow the kind of period (TFrmRPPSAval).
                campo("PERREF", "ComboPerRef", QStringLiteral("Período de Referência"), T::ListaCodigo),
                campo("NOMEARQ", "DBEdit3", QStringLiteral("Nome do Documento ( RAINV_AAAAMM_99999.PDF )"))};
    comPeriodo(d, AVALIACAO);
    d.pesquisas = {entidade("ENTIDADE")};
    d.temAnexo = true;
    d.anexo = anexo("RAINV_", "NOMEARQ");
    // There is no document date in this register, so the name's year and month come from the load
    // fields: ANO 2024 and MES 03 stand for 202403.
    d.anexo.campoAno = QStringLiteral("ANO");
    d.anexo.campoMes = QStringLiteral("MES");
    d.grade = grade({{"CODIGO", "Código"},
                     {"ENTIDADE", "Entidade"},
                     {"MES", "Mês"},
                     {"ANO", "Ano"},
                     {"TIPOPER", "Tipo Per"},
                     {"PERREF", "Ref."},
                     {"NOMEARQ", "Nome do Arquivo"}});
    return d;
}

// Manager of the fund's resources, with an optional certificate. Manager, institution and
// certificate fields carry no required message here because whether they are needed depends on
// other answers, which a fixed description cannot express.
DescricaoCadastro resp()
{
    DescricaoCadastro d = nova("TFrmRPPSResp", QStringLiteral("Responsável pela Gestão dos Recursos do RPPS"),
                               "CDSRPPSResp", PoliticaChave::CodigoDoBanco);
    CampoCadastro gestor = campo("PESS_MATRICULA", "DBresponsavel", QStringLiteral("Responsável"));
    gestor.dica = QStringLiteral("Matrícula do responsável cadastrado em 11.01 - Responsáveis");
    CampoCadastro instituicao = campo("CODIF", "DBcodif", QStringLiteral("Inst. Certificadora"));
    instituicao.largura = 8;
    instituicao.dica = QStringLiteral("Código do fornecedor com o CNPJ da instituição certificadora");
    // ANO is checked after the certificate's fields (TFrmRPPSResp), so it is not required here.
    CampoCadastro ano = campo("ANO", "DBano", QStringLiteral("Ano"));
    ano.largura = 4;
    // POSSUICERT shows "Sim" or "Não" but stores "S" or "N". Code and queries that read the column
    // must compare with the letter.
    d.campos = {
        entidadeObrigatoria("ENTIDADE", "DBentidade"),
        gestor,
        mesCarga("DBboxmes", GESTOR),
        ano,
        campo("POSSUICERT", "dbrg_certificado", QStringLiteral("Possui Certificado"), T::Radio,
              {{QStringLiteral("Sim"), QStringLiteral("S")}, {QStringLiteral("Não"), QStringLiteral("N")}},
              QStringLiteral("Possui Certificado Obrigatório!")),
        instituicao,
        campo("DATAVALCERT", "dbdata", QStringLiteral("Validade do Certificado"), T::Data),
        campo("NUMDOC", "DBNumdoc", QStringLiteral("Nº do Documento")),
        campo("NOMEARQ", "DBNomeDoc", QStringLiteral("Nome do Documento ( RESPINV_AAAAMM_99999.PDF )"))};

    // A lookup of type Propria brings no query: only the field, the button, the label and the
    // title are described, and the search itself is done by the form's class. A form without that
    // code would have a button with nothing behind it.
    PesquisaCadastro pGestor;
    pGestor.tipo = TipoPesquisa::Propria;
    pGestor.campo = QStringLiteral("PESS_MATRICULA");
    pGestor.nomeBotao = QStringLiteral("btnPesqresp");
    pGestor.nomeRotulo = QStringLiteral("LabForFun");
    pGestor.titulo = QStringLiteral("Pesquisar Responsável ");
    PesquisaCadastro pInstituicao;
    pInstituicao.tipo = TipoPesquisa::Propria;
    pInstituicao.campo = QStringLiteral("CODIF");
    pInstituicao.nomeBotao = QStringLiteral("btnPesqForFin");
    pInstituicao.nomeRotulo = QStringLiteral("LabForFin");
    pInstituicao.titulo = QStringLiteral("Pesquisar Fornecedor ");
    comPeriodo(d, GESTOR);
    // The entity uses the shared lookup and the other two the form's own, so this register depends
    // on both mechanisms.
    d.pesquisas = {entidade("ENTIDADE"), pGestor, pInstituicao};
    d.temAnexo = true;
    d.anexo = anexo("RESPINV_", "NOMEARQ");
    d.anexo.campoAno = QStringLiteral("ANO");
    d.anexo.campoMes = QStringLiteral("MES");
    // Switched off here and in reserva, whereas aval keeps the default. Mind the difference when
    // copying an attachment block from one register to another.
    d.anexo.conferirAno = false;
    // DATAVALCERT is the certificate's expiry and takes no part in the file name. A certificate
    // valid until 2027 in a row of ANO 2024 and MES 03 still goes with 202403.
    d.anexo.campoDataConferida = QStringLiteral("DATAVALCERT");
    d.grade = grade({{"CODIGO", "Código"},
                     {"PESS_MATRICULA", "Responsável"},
                     {"ENTIDADE", "Entidade"},
                     {"MES", "Mês"},
                     {"ANO", "Ano"},
                     {"POSSUICERT", "Certificado"},
                     {"DATAVALCERT", "Validade"},
                     {"NUMDOC", "Nº Doc"},
                     {"NOMEARQ", "Nome Arquivo"},
                     {"CODIF", "Inst. Certificadora"}});
    return d;
}

// ---- reserves, administrative expenses and return -----------------------------------------------------

DescricaoCadastro reserva()
{
    DescricaoCadastro d = nova("TFrmRPPSReserva", QStringLiteral("Reservas constituídas para custear o RPPS"),
                               "cdsrppsReserva", PoliticaChave::CodigoDoBanco);
    CampoCadastro numero = campo("NUMATA", "dbnumata", QStringLiteral("Nº da Reserva"), T::Mascara, {},
                                 QStringLiteral("Campo Nº da Reserva Obrigatório!"));
    // "0" is an optional digit in a Qt input mask, so up to eleven digits and a year can be typed
    // and shorter numbers pass. NormalizaNumeroReserva then deals with the typed text when the
    // field is left; unlike in investMov, no message for an invalid number is set.
    numero.mascara = QStringLiteral("00000000000/0000;_");
    numero.regra = NormalizaNumeroReserva;
    numero.regraAoSair = true;
    numero.dica = QStringLiteral("Número da reserva ou da ata / Ano com quatro dígitos (99999999999/AAAA)");
    CampoCadastro anoReserva = campo("ANORESERVA", "dbanoreserva", QStringLiteral("Ano da Reserva"), T::Texto,
                                     {}, QStringLiteral("Campo Ano da Reserva Obrigatório!"));
    anoReserva.largura = 4;
    d.campos = {entidadeObrigatoria("ENTIDADE", "DBentidade"),
                mesCarga("DBboxmes", RESERVAS),
                anoObrigatorio("DBano", QStringLiteral("Campo Ano Obrigatório!")),
                numero,
                anoReserva,
                campo("VALORRESERVA", "dbvalor", QStringLiteral("Valor da Reserva"), T::Texto, {},
                      QStringLiteral("Campo Valor da Reserva Obrigatório!")),
                campo("NUMDOC", "DBNumdoc", QStringLiteral("Nº do Documento"), T::Texto, {},
                      QStringLiteral("Campo Nº do Documumento Obrigatório!")),
                campo("NOMEARQ", "DBNomeDoc", QStringLiteral("Nome do Documento ( RESC_AAAAMM_99999.PDF )"),
                      T::Texto, {}, QStringLiteral("Campo Nome do Documento Obrigatório!"))};
    comPeriodo(d, RESERVAS);
    d.pesquisas = {entidade("ENTIDADE")};
    d.temAnexo = true;
    d.anexo = anexo("RESC_", "NOMEARQ");
    // The file name uses the reserve's year, not the load's. With ANO 2024, MES 02 and ANORESERVA
    // 2023 the name has 202302, while comPeriodo still places the row by ANO 2024.
    d.anexo.campoAno = QStringLiteral("ANORESERVA");
    d.anexo.campoMes = QStringLiteral("MES");
    d.anexo.conferirAno = false;
    d.grade = grade({{"CODIGO", "Código"},
                     {"ENTIDADE", "Entidade"},
                     {"MES", "Mês"},
                     {"ANO", "Ano"},
                     {"NUMATA", "Nº da Reserva"},
                     {"ANORESERVA", "Ano Reserva"},
                     {"VALORRESERVA", "Valor"},
                     {"NUMDOC", "Nº Doc"},
                     {"NOMEARQ", "Nome Documento"}});
    return d;
}

// Base for the administrative expenses. EXERCICIO is part of the row's key but is not among the
// fields, so the user neither sees nor types it in this form.
DescricaoCadastro adm()
{
    DescricaoCadastro d = nova("TFrmRPPSAdm", QStringLiteral("RPPS Despesas Administrativas"), "CDSRPPSAdm",
                               PoliticaChave::ChaveNatural);
    CampoCadastro base = campo("BASE_CALCULO", "DBEdit5", QStringLiteral("Base de Cálculo"), T::Texto, {},
                               QStringLiteral("Campo Base de Cálculo da Despesa Obrigatório!"));
    base.largura = 4;
    base.dica = QStringLiteral("Código da tabela BASE_CALCULO_DESPESA_ADM do Tribunal");
    d.campos = {
        entidadeObrigatoria("EMPRESA", "DBEdit2"), base,
        campo("VALOR", "dbvalor",
              QStringLiteral("Total das remunerações, proventos e pensões dos segurados vinculados ao "
                             "RPPS, relativo ao exercício financeiro anterior"))};
    // Ties BASE_CALCULO to the court's table: BCDA_CODIGO is the code matched with the field and
    // BCDA_DESCRICAO the text that goes with it. The table name here and in the field's hint must
    // stay the same.
    PesquisaCadastro pBase =
        pesquisaReferencia(QStringLiteral("BASE_CALCULO"), QStringLiteral("btnPesqTipo"),
                           QStringLiteral("T.I. BASE DE CALCULO DESPESAS ADM"),
                           QStringLiteral("BASE_CALCULO_DESPESA_ADM"), QStringLiteral("BCDA_CODIGO"));
    pBase.campoDescricao = QStringLiteral("BCDA_DESCRICAO");
    pBase.nomeRotulo = QStringLiteral("LabBaseCalculo");
    d.pesquisas = {entidade("EMPRESA"), pBase};
    return d;
}

// One entity's return for the open exercise. The three percentages refer to different years, so
// their order and labels matter: in a load of 2024, PERCMETA is the target for 2023, PERCMETALIQ
// the target for 2024 and PERCRENTAB the real return of 2023.
DescricaoCadastro rentab()
{
    DescricaoCadastro d =
        nova("TFrmRPPSRentab", QStringLiteral("RPPS Rentabilidade da carteira de Investimentos"),
             "CDSRPPSRentab", PoliticaChave::ChaveNatural);
    d.campos = {
        entidadeObrigatoria("EMPRESA", "DBEdit2"),
        campo("PERCMETA", "dbPercMeta",
              QStringLiteral("Meta de rentabilidade líquida (%) da carteira projetada na política de "
                             "investimentos para o exercício anterior")),
        campo("PERCMETALIQ", "DbPercMetaLiq",
              QStringLiteral("Meta de rentabilidade líquida (%) projetada na política de investimentos "
                             "para o exercício da carga")),
        campo("PERCRENTAB", "DbPercRentab",
              QStringLiteral("Rentabilidade real (%) de toda a carteira no exercício anterior, "
                             "descontado o índice de inflação da política"))};
    d.pesquisas = {entidade("EMPRESA")};
    return d;
}

// ---- contributions owed and paid ----------------------------------------------------------------------

QList<CampoCadastro> contribuicao()
{
    // This is the month the contribution refers to, not the month of a load. Hence it is a plain
    // two-character field, without the list of mesCarga and without a period in the registers that
    // use it.
    CampoCadastro mes = campo("MES", "DBEdit5", QStringLiteral("Mês de Competência"), T::Texto, {},
                              QStringLiteral("Campo Mês Obrigatório!"));
    mes.largura = 2;
    return {entidadeObrigatoria("EMPRESA", "DBEdit2"), mes,
            campo("TIPO_CONTRIBUICAO", "DBRadioGroup1", QStringLiteral("Tipo de Contribuição"), T::Radio,
                  tiposContribuicaoRPPS())};
}

// Contributions owed: the shared fields and a single amount. Without a key policy to tell rows
// apart, the columns themselves have to do it.
DescricaoCadastro devido()
{
    DescricaoCadastro d = nova(
        "TFrmRPPSDevido", QStringLiteral("RPPS - Valor devido das contribuições previdenciárias ao RPPS"),
        "CDSRPPSDevido", PoliticaChave::SemChave);
    d.campos = contribuicao();
    d.campos.append(campo("VALOR", "dbvalor", QStringLiteral("Valor devido pelo órgão")));
    d.pesquisas = {entidade("EMPRESA")};
    return d;
}

DescricaoCadastro pago()
{
    DescricaoCadastro d =
        nova("TFrmRPPSPago", QStringLiteral("RPPS - Valor PAGO das contribuições previdenciárias ao RPPS"),
             "CDSRPPSPago", PoliticaChave::SemChave);
    // The month of payment is kept apart from MES because a contribution is often paid later: one
    // for month 05 paid in the following month has MES 05 and MESPAGTO 06.
    CampoCadastro mesPagto = campo("MESPAGTO", "DBEdit1", QStringLiteral("Mês de Pagamento"));
    mesPagto.largura = 2;
    // The assignment replaces the whole list, so it must come before the fields are appended.
    d.campos = contribuicao();
    d.campos << campo("VALORPRINCIPAL", "dbvalorprincipal", QStringLiteral("Valor Principal"))
             << campo("VALORJUROS", "dbvalorjuros", QStringLiteral("Valor Juros"))
             << campo("VALORMULTA", "dbvalormulta", QStringLiteral("Valor Multa")) << mesPagto;
    d.pesquisas = {entidade("EMPRESA")};
    // Here the grid just chooses the columns and their order, the titles being left empty.
    // EXERCICIO is listed although it is not a field of the form.
    d.grade = grade({{"EMPRESA", ""},
                     {"EXERCICIO", ""},
                     {"MES", ""},
                     {"MESPAGTO", ""},
                     {"TIPO_CONTRIBUICAO", ""},
                     {"VALORPRINCIPAL", ""},
                     {"VALORJUROS", ""},
                     {"VALORMULTA", ""}});
    return d;
}

// ---- actuarial result and amortisation plans ------------------------------------------------------------

DescricaoCadastro atuarial()
{
    DescricaoCadastro d = nova("TFrmRPPSAtuarial", QStringLiteral("Digitação do RPPS Resultado Atuarial "),
                               "CDSRPPSAtuarial", PoliticaChave::SemChave);
    CampoCadastro empresa = campo("EMPRESA", "DbEmpresa", QStringLiteral("Entidade"));
    empresa.largura = 6;
    CampoCadastro exercicio = campo("EXERCICIO", "DbExercicio", QStringLiteral("Exercício da carga"));
    exercicio.largura = 4;
    // The suffixes count back from EXERCICIO: for 2024, VALOREXERCICIOANT_01 holds the result of
    // 2023 and VALOREXERCICIOANT_02 that of 2022. Two PDF names are kept in one row, and an
    // attachment rule has room for one file column, so temAnexo is not set here.
    d.campos = {empresa,
                exercicio,
                campo("VALOREXERCICIO", "DbValorExercicio",
                      QStringLiteral("Resultado Atuarial do Exercício da carga")),
                campo("VALOREXERCICIOANT_01", "DbValorExercicio1",
                      QStringLiteral("Resultado Atuarial do Exercício anterior")),
                campo("VALOREXERCICIOANT_02", "DbValorExercicio2",
                      QStringLiteral("Resultado Atuarial do segundo Exercício anterior")),
                campo("NOMEARQPDFAVALIACAO", "DbPDFAvaliacao",
                      QStringLiteral("Nome do Arquivo PDF da Avaliação Atuarial ( RATUA_AAAAMM_99999 )")),
                campo("NOMEARQPDFNOTATECNICA", "DbPDFTecnica",
                      QStringLiteral("Nome do Arquivo PDF da Nota Técnica Atuarial ( RATUA_AAAAMM_99999 )"))};
    d.pesquisas = {entidadeSemConferir("EMPRESA")};
    d.grade = grade({{"EMPRESA", "Emp"},
                     {"EXERCICIO", "Exerc"},
                     {"VALOREXERCICIO", "Valor Exerc"},
                     {"VALOREXERCICIOANT_01", "Valor Exerc -1"},
                     {"VALOREXERCICIOANT_02", "Valor Exerc -2"},
                     {"NOMEARQPDFAVALIACAO", "Nome Arq Avaliação"},
                     {"NOMEARQPDFNOTATECNICA", "Nome Arq Nota Técnica"}});
    // The file sends the result of the load's exercise only: a result typed under another exercise would
    // reach no load of this database.
    d.periodo = periodoDoArquivo(QStringLiteral("RPPS_RESULTADO_ATUARIAL.XML"), QString(),
                                 QStringLiteral("EXERCICIO"));
    return d;
}

// The law of a plan: five digits, "/", the year, which may be left out.
const QString MASCARA_LEI_PLANO = QStringLiteral("99999/0000;_");

// Amortisation plans, each known by its law. The details in amortDetalhe refer to a plan through
// the same LEI text, so the way the law is written matters beyond this form.
DescricaoCadastro amort()
{
    DescricaoCadastro d = nova("TFrmRPPSAmort", QStringLiteral("RPPS Plano Amortização"), "CDSRPPSAmort",
                               PoliticaChave::SemChave);
    CampoCadastro empresa = campo("EMPRESA", "DbEmpresa", QStringLiteral("Entidade"));
    empresa.largura = 6;
    CampoCadastro lei = campo("LEI", "DbLei", QStringLiteral("Lei"), T::Mascara);
    lei.mascara = MASCARA_LEI_PLANO;
    lei.dica = QStringLiteral("Número da lei com cinco dígitos / Ano com quatro dígitos (99999/AAAA)");
    // DTLEI does more than record the date, since it also places the plan in a load: a law of
    // 15/06/2024 goes in the load of June of exercise 2024. The codes of FORMA are the digits that
    // open the item texts.
    d.campos = {
        empresa, lei, campo("DTLEI", "DbDtLei", QStringLiteral("Data da Lei"), T::Data),
        campo("FORMA", "cbForma", QStringLiteral("Forma de Amortização"), T::ListaCodigo,
              {{QStringLiteral("1-Alíquota de contribuição suplementar")},
               {QStringLiteral("2-Aportes periódicos")},
               {QStringLiteral("3-Alíquota de contribuição suplementar + aportes periódicos")},
               {QStringLiteral("4-Segregação de Massas")}}),
        campo("NOMEARQPDF", "DBNomeArqPdf", QStringLiteral("Nome do Documento ( PLA_AAAAMM_99999.PDF )"))};
    d.pesquisas = {entidadeSemConferir("EMPRESA")};
    d.grade = grade({{"LEI", ""}, {"FORMA", ""}, {"NOMEARQPDF", ""}});
    // A plan goes in the monthly load of its law's month of the exercise: a law dated in another year
    // would reach no load of this database.
    d.periodo = periodoDoArquivo(QStringLiteral("RPPS_PLANO_AMORTIZACAO.XML"), QString(), QString(),
                                 QStringLiteral("DTLEI"));
    return d;
}

// Yearly figures of a plan. There is no entity field: the law chosen through the lookup is what
// leads to the plan.
DescricaoCadastro amortDetalhe()
{
    DescricaoCadastro d = nova("TFrmRPPSAmortDetalhe", QStringLiteral("RPPS Plano Amortização - Detalhe"),
                               "CDSRPPSAmortDet", PoliticaChave::SemChave);
    CampoCadastro lei = campo("LEI", "DbLei", QStringLiteral("Plano de Amortização (Lei)"), T::Mascara, {},
                              QStringLiteral("Campo Plano de Amortização Obrigatório!"));
    // The same mask constant as in amort, so that a law typed here has the same shape as the one
    // stored with the plan. Changing the mask in one place only would make the two texts differ.
    lei.mascara = MASCARA_LEI_PLANO;
    CampoCadastro exercicio = campo("EXERCICIO", "DbExercicio", QStringLiteral("Exercício"));
    exercicio.largura = 4;
    // Rate and contribution are both optional because the plan's FORMA decides which applies: 1
    // has a supplementary rate, 2 periodic contributions and 3 both.
    d.campos = {lei, exercicio,
                campo("ALIQUOTA", "DbAliquota", QStringLiteral("Percentual da Alíquota Suplementar")),
                campo("APORTE", "DbAporte", QStringLiteral("Valor do Aporte Periódico"))};
    // As in resp, the search is the form's own, and only its place on the form is described.
    PesquisaCadastro plano;
    plano.tipo = TipoPesquisa::Propria;
    plano.campo = QStringLiteral("LEI");
    plano.nomeBotao = QStringLiteral("LocPlano");
    plano.titulo = QStringLiteral("Pesquisar Plano Amortização");
    d.pesquisas = {plano};
    return d;
}

} // namespace

// Gives fourteen items in a fixed order: "00", "99", then "01" to "12". Registers whose month
// decides the load use mesCarga instead.
QList<ItemLista> mesesCargaRPPS()
{
    QList<ItemLista> meses{{QStringLiteral("00")}, {QStringLiteral("99")}};
    // The months are padded to two characters, so 7 becomes "07" and 12 stays as it is. Without
    // the zero they would not equal values stored as "07".
    for (int m = 1; m <= 12; ++m)
        meses.append({QString::number(m).rightJustified(2, QLatin1Char('0'))});
    return meses;
}

// Text and stored value are given separately, so the wording may change without touching the rows,
// but the values may not. contribuicao uses this list for both of its registers.
QList<ItemLista> tiposContribuicaoRPPS()
{
    return {{QStringLiteral("1-Contribuição Previdenciária dos Segurados"), QStringLiteral("1")},
            {QStringLiteral("2-Contribuição Previdenciária Patronal"), QStringLiteral("2")},
            {QStringLiteral("3-Contribuição Previdenciária Alíquota Suplementar"), QStringLiteral("3")}};
}

// Expects the bare code of the period. The comparison is exact: "1 - Trimestral" or an empty
// string is not "1" and gets the two half-years. The texts begin with the reference code, which
// restarts at 1 in both lists.
QStringList periodosReferencia(const QString &tipoPeriodo)
{
    if (tipoPeriodo == u"1")
        return {QStringLiteral("1 - Trimestre"), QStringLiteral("2 - Trimestre"),
                QStringLiteral("3 - Trimestre"), QStringLiteral("4 - Trimestre")};
    return {QStringLiteral("1 - Semestre"), QStringLiteral("2 - Semestre")};
}

// Defines one public accessor. The local static is built on the first call, once even if several
// threads arrive together, and lives until the program ends, so callers may keep the reference. As
// it is constant and shared, a form that needs other values must work on a copy.
#define DESCRICAO(nome, montar)                                                                              \
    const DescricaoCadastro &nome()                                                                          \
    {                                                                                                        \
        static const DescricaoCadastro d = montar();                                                         \
        return d;                                                                                            \
    }

// Joins the names declared in the header to their private builders. A new register needs a builder
// above, a line here and a declaration in the header.
DESCRICAO(descricaoRPPSInvestDoc, investDoc)
DESCRICAO(descricaoRPPSInvestMov, investMov)
DESCRICAO(descricaoRPPSPol, pol)
DESCRICAO(descricaoRPPSAval, aval)
DESCRICAO(descricaoRPPSResp, resp)
DESCRICAO(descricaoRPPSReserva, reserva)
DESCRICAO(descricaoRPPSAdm, adm)
DESCRICAO(descricaoRPPSRentab, rentab)
DESCRICAO(descricaoRPPSDevido, devido)
DESCRICAO(descricaoRPPSPago, pago)
DESCRICAO(descricaoRPPSAtuarial, atuarial)
DESCRICAO(descricaoRPPSAmort, amort)
DESCRICAO(descricaoRPPSAmortDetalhe, amortDetalhe)

#undef DESCRICAO
