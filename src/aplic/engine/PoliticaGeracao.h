#pragma once

// What differs between a generation run from the generator form and the headless run of the parameter
// packet. Both use the same generators and the same pipeline; the pipeline asks this object wherever
// the two runs part ways.
struct PoliticaGeracao {
    // Files go into a sub-folder of the output folder named after the load kind (CARGA MENSAL (01 -
    // JANEIRO)\, ...), created when missing. Headless: directly into the output folder.
    bool pastaPorTipoCarga = true;
    // CRIAR_ARQ starts the file afresh: clears the file's error state, deletes the old copy and adds a
    // row to the file list. Headless: none of that (Fecha_arq still replaces the file).
    bool preparaArquivoAoCriar = true;
    // JUSTIFICATIVA_NAO_ENVIO_DOC.XML already in the folder is never deleted. Headless: deleted as any.
    bool preservaJustificativa = true;
    // An error entry keeps the file from being written (unless "Fazer XMLs mesmo com Erros ?" is ticked).
    // Headless: errors never stop a file.
    bool errosImpedemGravacao = true;
    // An empty file is written when "Gerar Arquivos sem Registros" is ticked. Headless: never.
    bool respeitaArquivoSemRegistros = true;
    // Fecha_arq runs the primary-key check. Headless: no check.
    bool verificaChavePrimaria = true;
    // A log entry equal to an earlier one is dropped. Headless: every entry is kept.
    bool removeDuplicadosDoLog = true;
    // The log has the coded layout (erro, descricao, tipo, Arquivo, linha, problema, solucao): every
    // entry keeps the code and subject its caller passes. The form's log has no place for them.
    // Headless only.
    bool mensagensComCodigo = false;
    // A law missing from the law table is warned about as the bare coded entry (subject "Verificar
    // Lei", no text, row 0). The form's run names the law and its nature in the text.
    bool leiAusenteSoCodigo = false;
    // A generator that needs the entity's type reads it from TABEMPRESA itself when TIpoENT is empty.
    // The form's driver reads it before the run; the headless run sets no TIpoENT.
    bool tipoEntidadePeloGerador = false;
    // CADASTRO_GERAL_SOCIO checks each partner's company against CADASTRO_GERAL.XML of the same load.
    // Headless: no check.
    bool socioVerificaFornecedor = true;
    // With the parent file of a foreign-key check missing, "Marcar/Desmarcar Todos." ticked turns the
    // message into the integrity warning. Headless: always the missing-file warning.
    bool paiAusenteSegueMarcarTodos = true;
    // The warning "Tipo de Histórico do Aditamento Inválido." and the final adjustment of the amendment
    // number under CkNumeroAditivoDiferenciado. Headless: neither.
    bool avisoHistoricoAditamento = true;
    bool ajusteAditivoDiferenciado = true;
    // CONVENIO.XML checks each row's modality, dates, object, area of application and the sum of the
    // spheres' shares. Headless: none of these checks (the agreement and amendment numbers still are).
    bool verificaConvenio = true;
    // CONVENIO.XML, PARTICIPANTE_CONVENIO.XML, PARTICIPANTE_CONVENIO_CERTIDAO.XML and
    // CONSORCIO_MUNICIPIOS_INICIO.XML select in the initial load the agreements and memberships still in
    // force from earlier years. Headless: always the monthly selection.
    bool selecaoInicialDosConvenios = true;
    // Amounts ("VNA") are formatted by Ret_MT: those of at most two decimals cut to two, point as separator.
    // The form's run formats them with Ret.
    bool formatoValorLote = false;
    // File list, labels, progress bars and the SQL echo reach the notifier. Headless: nothing is shown.
    bool mostraTela = true;
    // The PDF documents the court wants beside some records are looked for in the load folder, and a
    // missing one is logged as a warning (CodigosAplic::avisarPDFAusente asks this too). Headless: not
    // looked for.
    bool procuraPDF = true;
    // NOTA_FISCAL.XML checks the invoice date and the invoice PDF (named, named for the court, present in
    // the database folder, copied into the load folder) and writes no PDF name for an NF-e. Headless: none
    // of that; the name goes as read.
    bool verificaNotaFiscal = true;
    // MOVIMENTO_RESTO_PAGAR.XML follows "Gerar Datas do Lançto. do Diario p/ o Final do Periodo": every
    // movement dated on the month's last day, one record per kind and commitment. Headless: own dates.
    bool restosSeguemDataDoPeriodo = true;
    // The checks use the texts of the coded message forms (accented variants of some texts, such as
    // "Matrícula do Responsável não pode ser vazio.", "Endereço do Fornecedor", "está sem
    // parametrização", "sem referência de Anulação"). The form's run uses its own spelling.
    bool textosCodificados = false;
    // LDORENUNCIA.XML, the revenue waivers of the LDO, is read from the output folder instead of the
    // database folder (the headless run has no suite folders of its own).
    bool renunciaLDONaPastaSaida = false;
    // The accounting journal and the account movements leave out the lines of event "9.14-03".
    // Headless: they are counted.
    bool diarioExcluiEvento91403 = true;
    // The files read from the journal (journal, account movements, reimbursement revenue) follow the
    // form's date options: "Gerar Datas do Lançto. do Diario p/ o Final do Periodo" dates every monthly
    // line on the month's last day and chooses the merging variant of the journal repairs, and
    // DATAMOVDIARIO dates the opening lines. Headless: every monthly line keeps its own date, opening
    // lines are dated 31/12 of the previous year, repairs go per date.
    bool diarioSegueOpcoesDeData = true;
    // Tag 6 of the journal's current account finds the entity of a supplier by its CNPJ. Headless: the
    // line's own entity code.
    bool diarioEntidadeDoFornecedor = true;
    // A refund of an advance is dated on the month's last day when CheckData31 is ticked. Headless: its own date.
    bool devolucaoNoFimDoPeriodo = true;
    // The documents of an advance's accounting check the servant's registration. Headless: not checked.
    bool matriculaNosDocumentosDoAdiantamento = true;
    // A reversed withholding of an annulled payment names the liquidation of the annulling sub-commitment.
    // Headless: that sub-commitment's own number.
    bool estornoDescontoPelaLiquidacao = true;
    // DIARIA.XML zero-pads the law of the servant's position when the installation asks for it
    // (CkZeroAEsquerdaNaLeiDoCargo). Headless: the bare digits for every installation.
    bool leiDoCargoSegueInstalacao = true;
    // CONTRATO.XML checks each row's signature date, due date, legal responsible, object and document files,
    // and reports every contract signed in the month without a contract, amendment or legal-basis document.
    // Headless: none of the row checks, and only a contract without a PDF legal-basis document is reported.
    bool verificaContrato = true;
    // CONTRATO.XML, CONTRATADO.XML and CONTRATADO_CERTIDAO.XML select in the initial load the contracts signed
    // before the exercise (or, CONTRATO, up to it) and valid into it. Headless: always the monthly selection.
    bool selecaoInicialDosContratos = true;
    // PROCESSO_LICITATORIO_LIMITES.XML goes only with the loads from May on (month "05"): before that the
    // generator writes nothing and lists nothing. Headless: every month.
    bool limitesLicitacaoDesdeMaio = true;
    // DOCUMENTO_DIVERSO.XML and DOCUMENTO_DIVERSO_PUBLICACAO.XML check their rows (document type, name and
    // presence of the publication proof). Headless: no row check.
    bool verificaDocumentosDiversos = true;

    static PoliticaGeracao formulario() { return {}; }
    static PoliticaGeracao semTela()
    {
        PoliticaGeracao p;
        p.pastaPorTipoCarga = false;
        p.preparaArquivoAoCriar = false;
        p.preservaJustificativa = false;
        p.errosImpedemGravacao = false;
        p.respeitaArquivoSemRegistros = false;
        p.verificaChavePrimaria = false;
        p.removeDuplicadosDoLog = false;
        p.mensagensComCodigo = true;
        p.leiAusenteSoCodigo = true;
        p.tipoEntidadePeloGerador = true;
        p.socioVerificaFornecedor = false;
        p.paiAusenteSegueMarcarTodos = false;
        p.avisoHistoricoAditamento = false;
        p.ajusteAditivoDiferenciado = false;
        p.verificaConvenio = false;
        p.selecaoInicialDosConvenios = false;
        p.formatoValorLote = true;
        p.mostraTela = false;
        p.procuraPDF = false;
        p.limitesLicitacaoDesdeMaio = false;
        p.verificaNotaFiscal = false;
        p.restosSeguemDataDoPeriodo = false;
        p.textosCodificados = true;
        p.renunciaLDONaPastaSaida = true;
        p.diarioExcluiEvento91403 = false;
        p.diarioSegueOpcoesDeData = false;
        p.diarioEntidadeDoFornecedor = false;
        p.devolucaoNoFimDoPeriodo = false;
        p.matriculaNosDocumentosDoAdiantamento = false;
        p.estornoDescontoPelaLiquidacao = false;
        p.leiDoCargoSegueInstalacao = false;
        p.verificaContrato = false;
        p.selecaoInicialDosContratos = false;
        p.verificaDocumentosDiversos = false;
        return p;
    }
};
