-- Cadastros de leis, conselhos municipais e previdência (manual, manual/ui: TFrmLeiManual, TFrmConselho,
-- TFrmConselhomembro, TFrmConselhoReuniao, TFrmPrev*). TCEMT_LEI, TCEMT_CONSMUNIC, TCEMT_CONSMEMBRO,
-- TCEMT_CONSREUNIAO e TCEMT_PREV* vêm de 11_leis_conselhos.sql e 12_previdencia.sql; aqui só o que falta,
-- criado só quando nenhum arquivo o criou:
--
-- PPA_CADASTRO.DTAPROV: data de aprovação da lei do PPA, que a importação de leis prefere a DTLEI.
-- LIMLIC: tabelas de limites de valor para licitação; o COD de uma linha vai em TCEMT_LEI.LIMLIC_COD e o
--   arquivo PROCESSO_LICITATORIO_LIMITES.XML lê os limites (obras e compras: dispensa, convite, tomada de
--   preços e concorrência) da lei que a aponta.

SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS(SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'PPA_CADASTRO' AND RDB$FIELD_NAME = 'DTAPROV')) THEN
    EXECUTE STATEMENT 'ALTER TABLE PPA_CADASTRO ADD DTAPROV DATE';
  IF (NOT EXISTS(SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'LIMLIC')) THEN
    EXECUTE STATEMENT 'CREATE TABLE LIMLIC (COD VARCHAR(5) NOT NULL, DSPCOM NUMERIC(15,2), CNVCOM NUMERIC(15,2), '
                      || 'TMDCOM NUMERIC(15,2), CNCCOM NUMERIC(15,2), DSPOBR NUMERIC(15,2), CNVOBR NUMERIC(15,2), '
                      || 'TMDOBR NUMERIC(15,2), CNCOBR NUMERIC(15,2), NUMEROLEI VARCHAR(100), '
                      || 'CONSTRAINT PK_LIMLIC PRIMARY KEY (COD))';
END^

SET TERM ; ^
