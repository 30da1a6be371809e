-- Arquivos do portal LRF Cidadão (auxiliary/ArquivosLRF): o que as consultas dos arquivos leem e que os
-- arquivos anteriores ainda não criaram. As colunas e tabelas são criadas só quando faltam, porque outros
-- arquivos podem tê-las criado antes.
--
-- RECDIS.TOTOR: receita orçada da ficha (a previsão de cada código por entidade).
-- RECALP: alterações da previsão da receita, por ficha e data (a previsão atualizada soma-as até o fim do mês).
-- DESPES.CATEC: natureza da despesa do próprio empenho (a linha 1.20 da saúde a lê no segundo mês).

SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS(SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'RECDIS' AND RDB$FIELD_NAME = 'TOTOR')) THEN
    EXECUTE STATEMENT 'ALTER TABLE RECDIS ADD TOTOR NUMERIC(15,2) DEFAULT 0';
  IF (NOT EXISTS(SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'RECALP')) THEN
    EXECUTE STATEMENT 'CREATE TABLE RECALP (NLANC INTEGER NOT NULL, FICHA INTEGER NOT NULL, DTLAN DATE, VALOR NUMERIC(15,2) DEFAULT 0, CONSTRAINT PK_RECALP PRIMARY KEY (NLANC))';
  IF (NOT EXISTS(SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'DESPES' AND RDB$FIELD_NAME = 'CATEC')) THEN
    EXECUTE STATEMENT 'ALTER TABLE DESPES ADD CATEC VARCHAR(12)';
END^

SET TERM ; ^
