-- Cadastros de dívida ativa e dívida pública (manual, manual/ui): as tabelas vêm de 15_divida.sql, com o
-- gatilho de CODIGO em 90_chaves.sql. Aqui só se acrescenta, uma vez, o que a pesquisa de receitas da
-- inscrição lê e o plano do Tribunal ainda não tinha: CONPLA_TCE.TIPO ('A' nas contas analíticas).

SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS(SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CONPLA_TCE' AND RDB$FIELD_NAME = 'TIPO')) THEN
    EXECUTE STATEMENT 'ALTER TABLE CONPLA_TCE ADD TIPO VARCHAR(1)';
END^

SET TERM ; ^
