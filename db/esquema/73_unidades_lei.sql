-- Unidade orçamentária de cada ficha da despesa (DESDIS.CODLO, o código de TABUNIDADE): a lista das
-- unidades cuja lei de criação o usuário informa traz só as que têm fichas fora do extraorçamentário.
-- A coluna é criada só quando nenhum arquivo anterior a criou.

SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS(SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'DESDIS' AND RDB$FIELD_NAME = 'CODLO')) THEN
    EXECUTE STATEMENT 'ALTER TABLE DESDIS ADD CODLO VARCHAR(7)';
END^

SET TERM ; ^
