-- Importação da dívida ativa baixada (revenue_link): a pesquisa das receitas pagas lê os lançamentos de
-- receita marcados com o ano da dívida (RECEIT.ANO_DIVIDA, o ano como texto, como CADCLI.MEXER); a baixa
-- importada é acrescentada a TCEMT_BXDIVTRIB ou TCEMT_BXDIVNTRIB (15_divida.sql; as colunas da baixa não
-- tributária vêm de 70_lancamentos_manuais.sql). Coluna que outro arquivo já criou fica como está.

SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS(SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'RECEIT' AND RDB$FIELD_NAME = 'ANO_DIVIDA')) THEN
    EXECUTE STATEMENT 'ALTER TABLE RECEIT ADD ANO_DIVIDA VARCHAR(4)';
END^

SET TERM ; ^
