-- O que o preenchimento automático dos anexos VII e VIII lê do banco contábil e nenhum arquivo anterior
-- criou (annexes: PreenchimentoAnexos):
--
-- DESDIS.TIPO: o tipo da ficha de despesa ("EI", "EF", "QE" da educação, "FM" do Fundeb, "SD" da saúde).
-- VIEWLIQ.VAPAG: o valor pago da liquidação.
--
-- As tabelas dos anexos digitados (TCEMT_ANX_*) já existem (17_anexos.sql). Coluna que outro arquivo já
-- criou fica como está.

SET TERM ^ ;

EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS(SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'DESDIS' AND RDB$FIELD_NAME = 'TIPO')) THEN
    EXECUTE STATEMENT 'ALTER TABLE DESDIS ADD TIPO VARCHAR(10)';
  IF (NOT EXISTS(SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'VIEWLIQ' AND RDB$FIELD_NAME = 'VAPAG')) THEN
    EXECUTE STATEMENT 'ALTER TABLE VIEWLIQ ADD VAPAG NUMERIC(15,2) DEFAULT 0';
END^

SET TERM ; ^
